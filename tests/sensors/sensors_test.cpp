#include <gtest/gtest.h>

#include "sensor_fixture.h"

namespace {

using Sensors = SensorTest;

// The body capsule spans from offset - 0.6 above the feet to 0.6 above the head, checked with
// the physics world's own queries; a neck shorter than the offset swaps in the auxiliary box.
TEST_F(Sensors, TheBodyCapsuleSpansTheNeckAtEveryStretch) {
  struct Case {
    float neck;
    bool shortNeck;
  };
  const Case cases[] = {{1.0f, false}, {4.2f, false}, {kOffset, false}, {0.5f, true}};
  const uint32_t player = eng::Layers::mask({"PLAYER"});
  // Only the body sensor answers the queries below.
  feet->get<eng::BoxCollider>()->setEnabled(false);
  groundSensor->setActive(false);
  headSensor->setActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE("neck " + std::to_string(c.neck));
    setNeck(c.neck);
    frames(1);
    EXPECT_FLOAT_EQ(bodySensor->vector.y, c.neck - kOffset + 1.2f);
    EXPECT_EQ(aux->activeSelf(), c.shortNeck);
    EXPECT_EQ(capsule->enabled(), !c.shortNeck);
    if (c.shortNeck) continue;
    const float bottom = kFeetAt.y + kOffset - 0.6f, top = kFeetAt.y + c.neck + 0.6f;
    auto hits = [&](float y) {
      eng::Collider* found = physics->overlapBox({kFeetAt.x, y}, {0.02f, 0.02f}, 0, player);
      return found == capsule;
    };
    EXPECT_TRUE(hits(top - 0.03f));
    EXPECT_FALSE(hits(top + 0.03f));
    EXPECT_TRUE(hits(bottom + 0.03f));
    EXPECT_TRUE(hits((top + bottom) / 2));
  }
  // The neck grows again: the capsule is back and the stand-in gone.
  setNeck(2);
  frames(1);
  EXPECT_TRUE(capsule->enabled());
  EXPECT_FALSE(aux->activeSelf());
}

// The hit through each obstacle sensor, with and without a shield charge.
TEST_F(Sensors, AnObstacleSpendsAShieldOrEndsTheRun) {
  struct Case {
    const char* what;
    const char* layer;
    eng::Vec3 at;  // relative to the feet
    bool isTrigger;
    int shield;
  };
  const Case cases[] = {
      {"a table reaching the body", "OBJECT", {0, 1.5f, 0}, false, 1},
      {"a table reaching the body", "OBJECT", {0, 1.5f, 0}, false, 0},
      {"a bird reaching the body", "BAD", {0, 1.5f, 0}, true, 0},
      {"a dog running into the feet", "BAD", {0.3f, -0.2f, 0}, false, 1},
      {"a dog running into the feet", "BAD", {0.3f, -0.2f, 0}, false, 0},
      {"a wall of ground ahead", "GROUND", {0.9f, 0.05f, 0}, false, 1},
      {"a wall of ground ahead", "GROUND", {0.9f, 0.05f, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", shield " + std::to_string(c.shield));
    engine.reset();
    eng::Time::setScale(1);
    PlayerData::isInmune = false;
    build();
    setNeck(2);
    powers->shield = c.shield;
    const int deaths = GamezController::deaths;
    const int powerUps = bus->powerUps;
    const uint64_t hits = played("hit");
    box(c.layer, kFeetAt + c.at, {0.5f, 0.5f}, c.isTrigger);
    frames(2);
    EXPECT_EQ(played("hit"), hits + 1);
    if (c.shield > 0) {
      EXPECT_EQ(powers->shield, c.shield - 1);
      EXPECT_TRUE(PlayerData::isInmune);
      EXPECT_EQ(bus->powerUps, powerUps + 1);
      EXPECT_FALSE(dead());
    } else {
      EXPECT_TRUE(dead());
      EXPECT_EQ(GamezController::deaths, deaths + 1);
      EXPECT_EQ(powers->shield, 0);
    }
  }
}

// A spent shield gives a ghost period in which obstacles pass through without a sound; once it
// is over and the cat is clear, the next obstacle ends the run. The shield-loss blink fades the
// cat's sprites and leaves them opaque.
TEST_F(Sensors, AfterTheGhostPeriodTheNextObstacleEndsTheRun) {
  setNeck(2);
  powers->shield = 1;
  std::vector<eng::Object*> obstacles{
      &box("OBJECT", kFeetAt + eng::Vec3{0, 1.5f, 0}, {0.5f, 0.5f})};
  frames(2);
  ASSERT_EQ(powers->shield, 0);
  ASSERT_TRUE(PlayerData::isInmune);
  float faintest = 1;
  const uint64_t hits = played("hit");
  // Ghost: a second obstacle, a bird at the feet and a ground wall ahead change nothing.
  obstacles.push_back(&box("OBJECT", kFeetAt + eng::Vec3{0, 2.5f, 0}, {0.5f, 0.5f}));
  obstacles.push_back(&box("BAD", kFeetAt + eng::Vec3{0.3f, -0.2f, 0}, {0.4f, 0.4f}, true));
  obstacles.push_back(&box("OBJECT", kFeetAt + eng::Vec3{0.9f, 0.05f, 0}, {0.3f, 0.3f}));
  for (int i = 0; i < 20; ++i) {
    frames(1);
    faintest = std::min(faintest, blinkingSprite->color.a);
  }
  EXPECT_EQ(played("hit"), hits);
  EXPECT_FALSE(dead());
  EXPECT_LT(faintest, 0.9f);
  EXPECT_EQ(blinkingSprite->color.a, 1);
  // The ghost outlasts its time while the cat is inside an object; clear the way.
  frames(40);
  EXPECT_TRUE(PlayerData::isInmune);
  for (eng::Object* o : obstacles) engine->destroy(o);
  frames(20);
  ASSERT_FALSE(PlayerData::isInmune);
  const int deaths = GamezController::deaths;
  box("OBJECT", kFeetAt + eng::Vec3{0, 1.5f, 0}, {0.5f, 0.5f});
  frames(2);
  EXPECT_TRUE(dead());
  EXPECT_EQ(GamezController::deaths, deaths + 1);
}

// Several sensors meeting obstacles in one physics step: one shield is spent, or the run ends
// once.
TEST_F(Sensors, TwoSensorsInOneStepHitOnce) {
  for (int shield : {1, 0}) {
    SCOPED_TRACE("shield " + std::to_string(shield));
    engine.reset();
    eng::Time::setScale(1);
    PlayerData::isInmune = false;
    build();
    setNeck(2);
    powers->shield = shield;
    const int deaths = GamezController::deaths;
    const uint64_t hits = played("hit");
    box("OBJECT", kFeetAt + eng::Vec3{0, 1.5f, 0}, {0.5f, 0.5f});         // the body
    box("BAD", kFeetAt + eng::Vec3{0.3f, -0.2f, 0}, {0.4f, 0.4f}, true);  // the feet
    box("GROUND", kFeetAt + eng::Vec3{0.9f, 0.05f, 0}, {0.3f, 0.3f});     // ahead
    frames(2);
    EXPECT_EQ(played("hit"), hits + 1);
    EXPECT_EQ(powers->shield, 0);
    EXPECT_EQ(GamezController::deaths, deaths + (shield ? 0 : 1));
  }
}

// What the ground sensor ahead ignores: intact pots, climbable objects, and hazards (which the
// feet's own box has not reached).
TEST_F(Sensors, TheGroundSensorIgnoresPotsClimbablesAndHazards) {
  struct Case {
    const char* what;
    const char* layer;
    const char* tag;
  };
  const Case cases[] = {{"an intact pot", "BREAKABLE", "Untagged"},
                        {"a bookshelf", "GROUND", "Escalable"},
                        {"a dog ahead", "BAD", "Dog"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint64_t hits = played("hit");
    eng::Object& o = box(c.layer, kFeetAt + eng::Vec3{0.75f, 0.05f, 0}, {0.2f, 0.2f}, false, c.tag);
    frames(2);
    EXPECT_EQ(played("hit"), hits);
    EXPECT_FALSE(dead());
    engine->destroy(&o);
    frames(1);
  }
}

// The head takes shields and ghosts from the pick-up layers only.
TEST_F(Sensors, TheHeadTakesPowerUpItems) {
  levels = "01000";
  eng::Settings::setString("Levels", levels);
  engine.reset();
  build();
  const eng::Vec3 at = head->position();
  const uint64_t cues = played("powerup");
  box("Water", at, {0.3f, 0.3f}, true, "Shield");  // not a pick-up layer: ignored by the head
  frames(2);
  EXPECT_EQ(played("powerup"), cues);
  EXPECT_EQ(powers->shield, 0);
  box("Default", at, {0.3f, 0.3f}, true, "Shield");
  frames(2);
  EXPECT_EQ(powers->shield, 2);  // Shield level 1: two charges
  EXPECT_EQ(played("powerup"), cues + 1);
  const int powerUps = bus->powerUps;
  box("Default", at + eng::Vec3{0, 0.1f, 0}, {0.3f, 0.3f}, true, "Ghost");
  frames(2);
  EXPECT_TRUE(PlayerData::isInmune);
  EXPECT_EQ(bus->powerUps, powerUps + 1);
}

}  // namespace
