#pragma once
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Button;
}

// Makes the button on its own object play the nya cue on every click, besides its own action.
class ButtonSound : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> button;

  void OnButtonClick();

 protected:
  void onCreate() override;
};
