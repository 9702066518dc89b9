#pragma once
#include "platform/render/renderer.h"

namespace eng {

class Sprite;

// Draws a sprite at its object's position, rotation and scale, in its colour.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(const Sprite* s) : sprite(s) {}

  const Sprite* sprite = nullptr;
  bool flipX = false;
  bool flipY = false;

  bool worldBounds(Rect& out) const override;
  void draw(DrawContext& context) override;
};

}  // namespace eng
