#pragma once
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"
#include "platform/render/curve.h"
#include "powerups/power_up.h"

namespace eng {
class SpriteRenderer;
}  // namespace eng

// The power-up controller of a scene. For now it holds the power-up state that the world reads
// (segments appended during the Nyan stage do not count towards a level), the upgrade levels,
// the shield count and its pick-up, the ghost period, the warning blink and the revive; the
// flying forms and the super magnet join it later.
class PowerUpController : public eng::Behaviour {
 public:
  static eng::Ref<PowerUpController> instance;

  std::vector<float> inmunityDuration{3, 3.5f, 4, 4.5f, 5, 5.5f};  // seconds, by Ghost level
  // The warning blink: alpha over one cycle, the blink's length and one cycle's, in seconds.
  eng::Curve blinkAnimation{{0, 1, 0, 0}, {0.5f, 0.25f, 0, 0}, {1, 1, 0, 0}};
  float blinkDuration = 1;
  float blinkCycle = 0.2f;
  std::vector<int> levels;
  powerUp powerUpState = powerUp::None;
  int shield = 0;
  eng::Ref<eng::Object> accesoriesTransform;  // hidden while the cat is a ghost
  eng::Ref<eng::Object> ghostOBJ;             // shown while the cat is a ghost
  // The sprites that blink: every sprite under this object, collected on the first frame.
  std::vector<eng::Ref<eng::SpriteRenderer>> spriteArray;

  // True while a live controller is in the Nyan stage.
  static bool inNyan() { return instance && instance->powerUpState == powerUp::Nyan; }

  // levels[i] = digit i of the stored upgrade text.
  void SetLevels(const std::string& values);
  // A shield pick-up: the count becomes the Shield level + 1 (it is set, not added to).
  void ActivateShield();
  // A ghost period: 0 gives the Ghost level's length (and raises "PowerUp"), -1 never ends.
  void Inmunity(float optDuration);
  // Spends a revive charge, if one is left, and continues the run.
  void ActivateRevive();
  // The warning blink that fills the last blinkDuration seconds of something ending in
  // secondsToEnd seconds; the caller starts it on its own object.
  eng::Routine BlinkBeforeEnd(float secondsToEnd);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  eng::Routine EndInmunity(float duration);
  void setSpriteAlpha(float alpha);
};
