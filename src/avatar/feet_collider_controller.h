#pragma once
#include "platform/engine/behaviour.h"

// The feet sensor, on the feet body: hazards that the feet touch or run into hit the cat.
class FeetColliderController : public eng::Behaviour {
 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onCollisionEnter(const eng::Collision& contact) override;

 private:
  bool touchesFeet(const eng::Collider& other) const;
};
