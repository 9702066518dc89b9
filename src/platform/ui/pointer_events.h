#pragma once
#include "platform/base/math.h"

namespace eng {

// A pointer event as the interface delivers it. Positions are pixels from the lower-left corner.
struct PointerEvent {
  int pointerId = -1;  // fingers from 0; mouse buttons -1 (left), -2 (right), -3 (middle)
  Vec2 position;
  Vec2 pressPosition;  // where the pointer went down
  Vec2 delta;          // movement since the previous event of this pointer
};

// Components that want pointer events implement these. An event goes to the topmost interface
// element under the pointer, or to the nearest ancestor object that handles it; drags and the
// lift go to the object that took the press, wherever the pointer is by then.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& event) = 0;
};

// A press and a lift over the same handler.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& event) = 0;
};

// Movement of a pressed pointer, once it has moved past the drag threshold.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onBeginDrag(const PointerEvent& /*event*/) {}
  virtual void onDrag(const PointerEvent& event) = 0;
  virtual void onEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace eng
