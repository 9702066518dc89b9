// The built-in player over the assembled run scene: it steers and jumps through the world by
// itself and, on the death screen, continues while a revive is left and then tries again.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "avatar/auto_player.h"
#include "avatar/player_input.h"
#include "content/game_setup.h"
#include "core/encryption.h"
#include "core/gamez_controller.h"
#include "core/player_data.h"
#include "core/saved_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/world.h"
#include "platform/store/settings.h"
#include "temp_folder.h"
#include "world/level_controller.h"

namespace {

class AutoPlay : public ::testing::Test {
 protected:
  TempFolder folder;
  eng::Engine engine;
  void SetUp() override {
    ASSERT_TRUE(SavedState::Open(folder.path()));
    GameSetup setup;
    setup.headless = true;
    setup.soundDevice = false;
    setup.autoplay = true;
    ASSERT_TRUE(setupGame(engine, setup));
  }
  void TearDown() override {
    eng::Time::setScale(1);
    SavedState::Close();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  // The cat's body between feet and head overlaps an obstacle (what the contact sensors will
  // count as a hit).
  bool touchingAnObstacle() {
    const PlayerData& cat = *PlayerData::instance;
    const eng::Vec3 head = cat.headTransform->position(), feet = cat.feetTransform->position();
    static const uint32_t objects = eng::Layers::mask({"OBJECT"});
    // From a little above the feet's sole (standing on an obstacle is standing on ground) to the
    // top of the head.
    const float bottom = feet.y - 0.3f, top = head.y + 0.4f;
    return eng::Physics::of(engine)->overlapBox({feet.x, (bottom + top) / 2}, {0.7f, top - bottom},
                                                0, objects) != nullptr;
  }
  // What of the obstacles the head (its sensor circle) or the body (from just above the feet's
  // sole up to the head) overlaps, and whether an obstacle hangs right above the cat (its lowest
  // point clear of the feet, so the cat passes under it).
  struct Contact {
    bool touched = false, touchedHanging = false, hanging = false;
  };
  Contact obstacleContact() {
    const PlayerData& cat = *PlayerData::instance;
    const eng::Vec3 head = cat.headTransform->position(), feet = cat.feetTransform->position();
    static const uint32_t objects = eng::Layers::mask({"OBJECT"});
    eng::Physics& physics = *eng::Physics::of(engine);
    const float sole = feet.y - 0.4f;
    auto hangs = [&](const eng::Collider* c) { return c && c->bounds().y > sole + 1.2f; };
    Contact out;
    const float bottom = feet.y - 0.3f;
    eng::Collider* body =
        physics.overlapBox({feet.x, (bottom + head.y) / 2}, {0.7f, head.y - bottom}, 0, objects);
    eng::Collider* mouth = physics.overlapCircle({head.x, head.y}, 0.5f, objects);
    out.touched = body || mouth;
    out.touchedHanging = hangs(body) || hangs(mouth);
    out.hanging = hangs(physics.overlapBox({feet.x, 2}, {0.9f, 20}, 0, objects));
    return out;
  }
};

// Over five minutes of play through all three levels, the head and body rarely meet an
// obstacle, and almost never one that hangs overhead (lamps, asteroids, nets): under those it
// keeps the head low and does not jump.
TEST_F(AutoPlay, ItKeepsTheCatClearOfObstaclesAndUnderHangingOnes) {
  engine.loadSceneNow(1);
  frames(2);
  const int kFrames = 20000;
  int touching = 0, touchingHanging = 0, underHanging = 0;
  for (int i = 0; i < kFrames; ++i) {
    if (engine.activeScene() != 1 && engine.pendingScene() < 0) engine.loadSceneNow(1);
    frames(1);
    // The death screen freezes the world with the cat where it was hit: count play only.
    if (engine.activeScene() != 1 || !PlayerData::instance || eng::Time::scale() == 0) continue;
    const Contact c = obstacleContact();
    if (c.hanging) ++underHanging;
    if (!c.touched) continue;
    ++touching;
    if (c.touchedHanging) ++touchingHanging;
  }
  RecordProperty("framesTouchingAnObstacle", touching);
  RecordProperty("framesTouchingAHangingObstacle", touchingHanging);
  std::printf("frames touching an obstacle: %d (a hanging one: %d; frames under one: %d)\n",
              touching, touchingHanging, underHanging);
  EXPECT_GT(underHanging, 100);  // hanging obstacles did come by
  EXPECT_LE(touching, kFrames / 1000);
  EXPECT_LE(touchingHanging, kFrames / 4000);
}

// A minute of play: it jumps what stands in the way (standing on obstacles is allowed, they are
// ground), reaches for coins, and its body meets an obstacle in only a few frames. A death
// without a revive ends the run in the home menu: the next run starts at once.
TEST_F(AutoPlay, ItCrossesTheWorldJumpingObstaclesAndReachingForCoins) {
  int touching = 0, runs = 0, jumps = 0, coinsAimedAt = 0;
  int runJumps = 0, runCoins = 0;  // the current run's counts, kept while its player lives
  eng::Ref<AutoPlayer> player;
  const int kFrames = 60 * 60;
  for (int i = 0; i < kFrames; ++i) {
    if (engine.activeScene() != 1 && engine.pendingScene() < 0) {
      jumps += runJumps, coinsAimedAt += runCoins;
      runJumps = runCoins = 0;
      engine.loadSceneNow(1);
      frames(2);
      player = engine.findFirst<AutoPlayer>();
      ASSERT_TRUE(player);
      ++runs;
    }
    frames(1);
    if (player) runJumps = player->jumps, runCoins = player->coinsAimedAt;
    if (engine.activeScene() != 1 || eng::Time::scale() == 0) continue;
    if (touchingAnObstacle()) ++touching;
  }
  jumps += runJumps, coinsAimedAt += runCoins;
  std::printf("a minute of play: %d runs, %d jumps, %d coins aimed at, %d frames touching\n", runs,
              jumps, coinsAimedAt, touching);
  EXPECT_GT(jumps, 5);
  EXPECT_GT(coinsAimedAt, 0);
  EXPECT_LT(touching, kFrames / 200);
}

// On the death screen it waits a moment, continues while a revive is left, then tries again.
TEST_F(AutoPlay, ItContinuesWithAReviveAndThenTriesAgain) {
  Encryption::SetInt("Uses", 1, "D2");
  eng::Settings::save();
  engine.loadSceneNow(1);
  frames(30);
  GamezController::instance->Death();
  frames(30);
  EXPECT_EQ(eng::Time::scale(), 0);  // still dead: it waits a moment first
  frames(60);
  EXPECT_EQ(eng::Time::scale(), 1);
  EXPECT_EQ(Encryption::GetInt("Uses", 1), 0);
  GamezController::instance->Death();
  frames(120);
  EXPECT_EQ(engine.activeScene(), 0);
  EXPECT_EQ(eng::Time::scale(), 1);
}

}  // namespace
