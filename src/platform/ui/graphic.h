#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"

namespace eng {

struct DrawContext;
class RectTransform;

// Something an interface element shows in its rectangle (an image, a text). A raycast target
// takes pointer events over its rectangle.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Set by a selectable to show its state (normal, pressed, selected, disabled); multiplies colour.
  Color stateTint{1, 1, 1, 1};

  Color shownColor() const;
  RectTransform* rectTransform() const;
  virtual void drawGraphic(DrawContext& context, const Rect& screenRect) = 0;
};

}  // namespace eng
