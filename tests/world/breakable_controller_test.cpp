// Breakable pots: a pot held to its segment by a joint breaks once when the cat or a dog bumps
// it, and is whole again each time its segment comes back into play.
#include <string>

#include "platform/engine/layers.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/render/sprite_renderer.h"
#include "world/breakable_controller.h"
#include "world_fixture.h"

namespace {

struct Bumper {
  const char* what;
  const char* layer;
  const char* tag;
  bool breaks;
};

class PotTest : public WorldTest, public ::testing::WithParamInterface<Bumper> {
 protected:
  PotTest() {
    physics.setGravity({0, -10});
    pots_ = &countEvents("Pot");
    segment = &engine.create("segment");
    segment->setPosition({0, 2, 0});
    segment->add<eng::Body>(eng::BodyType::Kinematic);
    pot = &engine.create("Pot", segment);
    pot->setLocalPosition({0, -1, 0});
    pot->add<eng::Body>(eng::BodyType::Dynamic);
    pot->add<eng::Joint>(eng::JointKind::Fixed).setConnectedBody(segment->get<eng::Body>());
    pot->add<eng::BoxCollider>(eng::Vec2{0.6f, 0.6f});
    pot->add<eng::SpriteRenderer>(square());
    particles = &engine.create("Shatter", pot);
    particles->setActive(false);
    controller = &pot->add<BreakableController>();
    controller->particles = particles;
    frames(1);
  }

  // Sends an object of the case's kind through the pot from the right.
  void bump(const Bumper& b) {
    eng::Object& o = engine.create(b.what);
    o.setLayer(eng::Layers::index(b.layer));
    o.setTag(b.tag);
    o.setPosition({3, 1, 0});
    o.add<eng::Body>(eng::BodyType::Kinematic).setVelocity({-12, 0});
    o.add<eng::BoxCollider>(eng::Vec2{0.5f, 0.5f});
    frames(20);
    engine.destroy(&o);
    frames(1);
  }

  void expectWhole(bool inPlace = true) {
    EXPECT_TRUE(controller->intact());
    EXPECT_EQ(pot->layer(), eng::Layers::index("BREAKABLE"));
    EXPECT_TRUE(controller->coll->enabled());
    EXPECT_FALSE(controller->rb->isKinematic());
    EXPECT_TRUE(controller->sprite->enabled());
    EXPECT_FALSE(particles->activeSelf());
    if (!inPlace) return;
    EXPECT_NEAR(pot->position().x, segment->position().x, 1e-3f);
    EXPECT_NEAR(pot->position().y, segment->position().y - 1, 1e-3f);
  }

  // Takes the segment out of play and brings it back.
  void nextPass() {
    segment->setActive(false);
    frames(1);
    segment->setActive(true);
    frames(1);
  }

  EventCount* pots_ = nullptr;
  eng::Object* segment = nullptr;
  eng::Object* pot = nullptr;
  eng::Object* particles = nullptr;
  BreakableController* controller = nullptr;
};

TEST_P(PotTest, BreaksOncePerPassWhenTheCatOrADogBumpsIt) {
  const Bumper b = GetParam();
  expectWhole();
  for (int pass = 1; pass <= 2; ++pass) {
    bump(b);
    if (!b.breaks) {
      EXPECT_EQ(pots_->raised, 0) << b.what;
      expectWhole(false);  // pushed aside, perhaps, but not broken
      nextPass();
      expectWhole();
      return;
    }
    EXPECT_EQ(pots_->raised, pass) << "\"Pot\" once per break";
    EXPECT_FALSE(controller->intact());
    EXPECT_EQ(pot->layer(), eng::Layers::index("BREAKABLE2"));
    EXPECT_LT(pot->position().y, 1 - 0.05f) << "a loose pot falls";
    bump(b);  // a falling pot does not break again
    EXPECT_EQ(pots_->raised, pass);
    frames(60);  // the shatter, a second after the bump
    EXPECT_FALSE(controller->coll->enabled());
    EXPECT_TRUE(controller->rb->isKinematic());
    EXPECT_FALSE(controller->sprite->enabled());
    EXPECT_TRUE(particles->activeSelf());
    bump(b);  // nor does a broken one
    EXPECT_EQ(pots_->raised, pass);
    nextPass();
    expectWhole();
  }
}

INSTANTIATE_TEST_SUITE_P(Bumpers, PotTest,
                         ::testing::Values(Bumper{"cat", "PLAYER", "", true},
                                           Bumper{"dog", "BAD", "Dog", true},
                                           Bumper{"bird", "BAD", "", false},
                                           Bumper{"tagged obstacle", "OBJECT", "Dog", false},
                                           Bumper{"coin", "Default", "Coin", false}));

TEST_F(PotTest, APotRetiredWhileFallingIsWholeNextTimeAndNeverShatters) {
  bump({"cat", "PLAYER", "", true});
  ASSERT_FALSE(controller->intact());
  nextPass();
  frames(90);  // past the second the lost shatter would have waited
  expectWhole();
  EXPECT_TRUE(controller->sprite->enabled());
  EXPECT_FALSE(particles->activeSelf());
}

}  // namespace
