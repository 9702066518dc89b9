#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace eng;

namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  Engine engine;
  Object& parent = engine.create("p");
  Object& child = engine.create("c", &parent);
  parent.setPosition({10, 5});
  parent.setLocalRotation(90);
  parent.setLocalScale({2, 2, 1});
  child.setLocalPosition({1, 0});
  expectNear(child.position(), {10, 7});
  EXPECT_NEAR(child.rotation(), 90, 1e-4);
  child.setPosition({8, 5});
  expectNear(child.localPosition(), {0, 1});
  expectNear(child.toLocal(child.toWorld({3, 4})), {3, 4});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementUnlessAsked) {
  Engine engine;
  Object& a = engine.create("a");
  Object& b = engine.create("b");
  Object& c = engine.create("c", &a);
  a.setPosition({5, 0});
  b.setPosition({-3, 2});
  c.setLocalPosition({1, 1});
  c.setParent(&b);
  expectNear(c.position(), {6, 1});
  c.setParent(&a, false);
  expectNear(c.position(), {5 + 9, 1 - 2});
}

}  // namespace
