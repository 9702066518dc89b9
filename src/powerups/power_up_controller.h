#pragma once
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"
#include "powerups/power_up.h"

// The power-up controller of a scene. For now it holds the power-up state that the world reads
// (segments appended during the Nyan stage do not count towards a level); shields, ghost periods
// and the flying forms join it later.
class PowerUpController : public eng::Behaviour {
 public:
  static eng::Ref<PowerUpController> instance;

  powerUp powerUpState = powerUp::None;

  // True while a live controller is in the Nyan stage.
  static bool inNyan() { return instance && instance->powerUpState == powerUp::Nyan; }

 protected:
  void onCreate() override;
};
