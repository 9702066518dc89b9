#pragma once
#include "platform/base/math.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace eng {

class Body;
namespace detail {
struct JointState;
class World;
}  // namespace detail

enum class JointKind { Hinge, Fixed };

// Holds the body on its object to a connected body (or to a fixed point in the world when there
// is none). The joint holds while it is enabled; disabling it lets the body go, enabling it
// takes hold again from wherever the body then is.
class Joint : public Component {
 public:
  explicit Joint(JointKind kind = JointKind::Hinge) : kind_(kind) {}
  ~Joint() override;

  JointKind kind() const { return kind_; }
  Body* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Body* body);
  // Where the joint holds, in the own body's local space.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 anchor);
  // Whether the two joined bodies still collide with each other (off by default).
  bool collideConnected() const { return collideConnected_; }
  void setCollideConnected(bool collide);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class detail::World;
  detail::World* world_ = nullptr;
  detail::JointState* state_ = nullptr;
  JointKind kind_;
  Ref<Body> connected_;
  bool hasConnected_ = false;   // a connected body was given (it may since have been destroyed)
  Vec2 anchor_;
  bool collideConnected_ = false;
};

}  // namespace eng
