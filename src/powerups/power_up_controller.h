#pragma once
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"
#include "powerups/power_up.h"

// The power-up controller of a scene. For now it holds the power-up state that the world reads
// (segments appended during the Nyan stage do not count towards a level), the upgrade levels,
// the shield count, the ghost period and the revive; the flying forms, blinks and the super
// magnet join it later.
class PowerUpController : public eng::Behaviour {
 public:
  static eng::Ref<PowerUpController> instance;

  std::vector<float> inmunityDuration{3, 3.5f, 4, 4.5f, 5, 5.5f};  // seconds, by Ghost level
  std::vector<int> levels;
  powerUp powerUpState = powerUp::None;
  int shield = 0;
  eng::Ref<eng::Object> accesoriesTransform;  // hidden while the cat is a ghost
  eng::Ref<eng::Object> ghostOBJ;             // shown while the cat is a ghost

  // True while a live controller is in the Nyan stage.
  static bool inNyan() { return instance && instance->powerUpState == powerUp::Nyan; }

  // levels[i] = digit i of the stored upgrade text.
  void SetLevels(const std::string& values);
  // A ghost period: 0 gives the Ghost level's length (and raises "PowerUp"), -1 never ends.
  void Inmunity(float optDuration);
  // Spends a revive charge, if one is left, and continues the run.
  void ActivateRevive();

 protected:
  void onCreate() override;

 private:
  eng::Routine EndInmunity(float duration);
};
