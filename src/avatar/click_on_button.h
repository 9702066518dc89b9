#pragma once
#include "platform/engine/behaviour.h"
#include "platform/ui/pointer_events.h"

// The steering surface: the pointer that presses it owns it until that pointer is lifted; the
// owner's presses and drags set the steering target, other pointers are ignored meanwhile.
class ClickOnButton : public eng::Behaviour,
                      public eng::PointerDownHandler,
                      public eng::DragHandler,
                      public eng::PointerUpHandler {
 public:
  static constexpr int kNoPointer = -9;
  int id = kNoPointer;  // the owning pointer

  void onPointerDown(const eng::PointerEvent& event) override;
  void onDrag(const eng::PointerEvent& event) override;
  void onPointerUp(const eng::PointerEvent& event) override;
};
