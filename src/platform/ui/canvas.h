#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"
#include "platform/render/renderer.h"

namespace eng {

class Camera;
class RenderModule;
class UiModule;

// The root of an interface drawn over the screen. Switching the component off stops its drawing
// and its pointer events while the behaviours on it keep running. Canvases sort with world
// renderers by sorting layer ("UI" by default) and order. Elements are sized in canvas units:
// the scale factor fits the reference resolution to the screen, weighing width against height
// by matchWidthOrHeight (0 width, 1 height), so one layout serves landscape and portrait.
class Canvas : public Component, public Drawable {
 public:
  Canvas();
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  // The camera the canvas belongs to (kept for code that asks; screen canvases ignore it).
  Camera* worldCamera = nullptr;

  float scaleFactor() const;
  // The element of this canvas under a screen point that takes pointer events (the topmost
  // raycast target), or null.
  Object* raycast(Vec2 screenPoint) const;

  void draw(DrawContext& context) override;
  // Lays out the canvas's elements (layouts, sliders, button looks) without drawing.
  void layout();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  RenderModule* render_ = nullptr;
  UiModule* ui_ = nullptr;
};

}  // namespace eng
