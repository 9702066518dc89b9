#pragma once
#include "platform/engine/behaviour.h"
#include "platform/ui/pointer_events.h"

// Closes the panel it sits on when the panel is clicked anywhere.
class CloseUIOnClick : public eng::Behaviour, public eng::PointerClickHandler {
 public:
  void onPointerClick(const eng::PointerEvent& event) override;
};
