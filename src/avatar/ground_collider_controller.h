#pragma once
#include "platform/engine/behaviour.h"

// The ground sensor in front of the cat: a wall of ground that the cat runs into hits it.
// Intact pots stand on ground too, but running into one only breaks it; climbable objects are
// climbed, not run into.
class GroundColliderController : public eng::Behaviour {
 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
