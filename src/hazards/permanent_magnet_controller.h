#pragma once
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class CircleCollider;
}  // namespace eng

// The cat's own magnet area: coins that touch it fly to the head. Its radius follows the
// Magnet upgrade level.
class PermanentMagnetController : public eng::Behaviour {
 public:
  static eng::Ref<PermanentMagnetController> instance;

  std::vector<float> sizes;  // radius per Magnet level, world units
  eng::Ref<eng::CircleCollider> circleCollider;

  // Sets the radius for the Magnet level of the power-up controller.
  void Upgrade();

 protected:
  void onCreate() override;
};
