#include "avatar/feet_collider_controller.h"

#include "avatar/avatar_hit.h"
#include "core/gamez_controller.h"
#include "platform/engine/layers.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace {

bool isBad(int layer) {
  const GamezController* run = GamezController::instance.get();
  return run && (run->whatIsBad & eng::Layers::bit(layer)) != 0;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

}  // namespace

// Triggers of the sensors that ride on the feet body (the ground sensor in front) are reported
// to this object too; only what meets the feet's own colliders counts here.
bool FeetColliderController::touchesFeet(const eng::Collider& other) const {
  const eng::Rect theirs = other.bounds();
  for (const auto& c : object().components())
    if (const auto* own = dynamic_cast<const eng::Collider*>(c.get()); own && own->running())
      if (overlap(own->bounds(), theirs)) return true;
  return false;
}

void FeetColliderController::onTriggerEnter(eng::Collider& other) {
  if (!isBad(other.layer()) || !touchesFeet(other)) return;
  TakeHit(*this);
}

void FeetColliderController::onCollisionEnter(const eng::Collision& contact) {
  if (!isBad(contact.layer())) return;
  TakeHit(*this);
}
