#pragma once
#include "platform/engine/behaviour.h"

// A climbing sensor on the cat: while it touches an object tagged "Escalable" whose collider
// bounds hold the sensor or the head, the feet rise at climbSpeed.
class ClimObjects : public eng::Behaviour {
 public:
  float climbSpeed = 4;

  void onCollisionStay(const eng::Collision& contact) override;
};
