#pragma once
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/input.h"

namespace eng {

// One raw input happening. Pointers: mouse buttons have ids -1 (left), -2 (right), -3 (middle);
// fingers have their own ids from 0. Positions are pixels from the lower-left corner.
struct InputEvent {
  enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerDown;
  int pointerId = -1;
  Vec2 position;
  Key key = Key::None;
  bool isTouch() const { return pointerId >= 0; }
};

// Where input comes from: the window's event queue, or a script for tests and automatic play.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events of the frame that begins now.
  virtual void gather(std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
