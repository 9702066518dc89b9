#pragma once
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// On the death screen's object: each time the screen is shown it shows the revive charges, makes
// the continue button non-interactive without a charge, and shows the death hint at the first
// death ever.
class DeathScreenController : public eng::Behaviour {
 public:
  eng::Ref<eng::Text> chargesText;
  eng::Ref<eng::Button> cont;
  eng::Ref<eng::Object> tuto;

 protected:
  void onEnable() override;
};
