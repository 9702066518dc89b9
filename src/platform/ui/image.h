#pragma once
#include "platform/ui/graphic.h"

namespace eng {

class Sprite;

// Shows a sprite stretched over its rectangle (or fitted inside it when preserveAspect is on);
// with no sprite, a plain rectangle of its colour.
class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(const Sprite* s) : sprite(s) {}
  const Sprite* sprite = nullptr;
  bool preserveAspect = false;
  void drawGraphic(DrawContext& context, const Rect& screenRect) override;
};

}  // namespace eng
