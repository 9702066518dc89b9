#pragma once
#include <cstdint>

#include "platform/base/math.h"

namespace eng {

class Collider;
class Object;

// A solid contact as one of its two colliders sees it. The pointers are valid during the
// callback that receives it.
struct Collision {
  Collider* collider = nullptr;       // the other collider
  Collider* ownCollider = nullptr;    // the receiver's collider in this contact
  Vec2 points[2];
  int pointCount = 0;
  Vec2 normal;                        // unit normal pointing from the other collider to this one
  Vec2 relativeVelocity;              // velocity of the other body minus that of this one

  Object& object() const;             // the other collider's object
  int layer() const;                  // the other collider's layer
  bool compareTag(const char* tag) const;
};

// The result of a cast; empty (collider null) when nothing was hit.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;   // along the cast; 0 when the shape starts inside the collider
  float fraction = 0;   // distance over the cast length (0 for a cast of no length)

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
