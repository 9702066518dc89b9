#pragma once
#include "platform/engine/behaviour.h"
#include "platform/ui/pointer_events.h"

// On an interface element: a press sets the steering target's height to the element's own
// world height.
class moveHeadOnUIClick : public eng::Behaviour, public eng::PointerDownHandler {
 public:
  void onPointerDown(const eng::PointerEvent& event) override;
  void MoveHead();
};
