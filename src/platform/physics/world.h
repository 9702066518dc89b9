#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/engine/module.h"
#include "platform/physics/collision.h"

namespace eng {

class Engine;
class Collider;
namespace detail {
class World;
}

// The physics world, plugged into the engine's fixed step. After each step it moves the objects
// of the bodies and delivers trigger and collision enter/stay/exit to the behaviours of both
// objects (and of the bodies' objects). Queries take a layer mask (bit n = layer n) and count
// triggers as hits.
class Physics : public Module {
 public:
  Physics();
  ~Physics() override;

  // The physics module of an engine, or null.
  static Physics* of(Engine& engine);

  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  // Layer collision matrix, symmetric, everything collides by default. Switching a pair ends
  // its contacts at the next step, or lets them begin again.
  bool layersCollide(int a, int b) const;
  void setLayersCollide(int a, int b, bool collide);
  // Reads layer names and the pairs that never collide from a data file; false (with a log line
  // naming the file and key) on bad data.
  bool loadLayers(const std::string& path);

  // A circle moved from origin along direction over distance; zero direction or zero distance
  // tests the circle where it stands.
  RaycastHit circleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t mask);
  RaycastHit boxCast(Vec2 center, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                     uint32_t mask);
  RaycastHit rayCast(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
  // The first collider overlapping the shape (lowest creation order), or null.
  Collider* overlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t mask);
  Collider* overlapArea(Vec2 cornerA, Vec2 cornerB, uint32_t mask);
  Collider* overlapCircle(Vec2 center, float radius, uint32_t mask);

  void fixedStep(float dt) override;

  detail::World& world() { return *world_; }

 private:
  std::unique_ptr<detail::World> world_;
};

}  // namespace eng
