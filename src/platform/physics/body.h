#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"

namespace eng {

namespace detail {
struct BodyState;
class World;
}  // namespace detail

enum class BodyType { Dynamic, Kinematic };

// A physics body moving its scene object. Colliders on the object and on its children (down to
// the next body) belong to it. Placing the object by position moves the body; each physics step
// moves the object to where the body went. Values set while the object is inactive are kept
// and applied when the body comes to life.
class Body : public Component {
 public:
  explicit Body(BodyType type = BodyType::Dynamic) : kinematic_(type == BodyType::Kinematic) {}
  ~Body() override;

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // A kinematic body moves only by its velocity and is not pushed by anything.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  // Keeps the body's x where it was placed: contacts and velocity never move it sideways.
  bool freezeX() const { return freezeX_; }
  void setFreezeX(bool freeze);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  // Mass in kilograms, whatever the colliders' sizes (1 by default).
  float mass() const { return mass_; }
  void setMass(float mass);

  // Force in newtons at the centre of mass, for the next step; an impulse changes the velocity now.
  void addForce(Vec2 force);
  void addImpulse(Vec2 impulse);

  // The body's position in the physics world (the object's position after the last step).
  Vec2 position() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class detail::World;
  detail::World* world_ = nullptr;
  detail::BodyState* state_ = nullptr;
  Vec2 velocity_;
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float mass_ = 1;
  bool kinematic_;
  bool freezeX_ = false;
  bool freezeRotation_ = false;
};

}  // namespace eng
