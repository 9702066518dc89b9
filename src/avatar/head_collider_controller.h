#pragma once
#include "platform/engine/behaviour.h"

// The head sensor: eats the coins and takes the power-up items that the head touches.
class HeadColliderController : public eng::Behaviour {
 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
