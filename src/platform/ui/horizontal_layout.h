#pragma once
#include "platform/engine/component.h"

namespace eng {

// Lays the active child elements out side by side in sibling order, left to right, sharing the
// width equally (minus padding and spacing, in canvas units) and filling the height.
class HorizontalLayout : public Component {
 public:
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  void apply();
};

}  // namespace eng
