#pragma once
#include "platform/engine/behaviour.h"
#include "platform/ui/pointer_events.h"

// The steering surface: the first pointer that presses it owns it for the scene's lifetime; its
// presses and drags set the steering target.
class ClickOnButton : public eng::Behaviour, public eng::PointerDownHandler, public eng::DragHandler {
 public:
  int id = -9;  // the owning pointer; -9 while none has pressed yet

  void onPointerDown(const eng::PointerEvent& event) override;
  void onDrag(const eng::PointerEvent& event) override;
};
