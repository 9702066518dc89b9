#pragma once
#include "platform/base/math.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Body;
class Collider;
class Joint;
class SpriteRenderer;
}  // namespace eng

// A pot hanging from a joint. The cat or a dog knocks it down: it raises "Pot", falls, and a
// second later shatters. Each time its segment comes back into play the pot is whole again.
class BreakableController : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> particles;

  eng::Joint* joint2D = nullptr;
  eng::Collider* coll = nullptr;
  eng::Body* rb = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  eng::Vec3 position;  // resting offset from the anchor body

  // The pot can still be broken (its joint holds).
  bool intact() const;

 protected:
  void onStart() override;
  void onEnable() override;
  void onCollisionEnter(const eng::Collision& contact) override;

 private:
  void gather();
  eng::Routine Break();
  bool gathered_ = false;
};
