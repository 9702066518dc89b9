#pragma once
#include "platform/engine/behaviour.h"
#include "platform/ui/pointer_events.h"

// The jump surface: a press by any pointer jumps while the cat stands on ground.
class ClickOnButtonJump : public eng::Behaviour, public eng::PointerDownHandler {
 public:
  void onPointerDown(const eng::PointerEvent& event) override;
};
