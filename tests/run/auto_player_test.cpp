// The built-in player over the assembled run scene: it steers and jumps through the world by
// itself and, on the death screen, continues while a revive is left and then tries again.
#include <gtest/gtest.h>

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
};

// A minute of play: it jumps what stands in the way (standing on obstacles is allowed, they are
// ground), reaches for coins, and its body meets an obstacle in only a few frames.
TEST_F(AutoPlay, ItCrossesTheWorldJumpingObstaclesAndReachingForCoins) {
  engine.loadSceneNow(1);
  frames(2);
  AutoPlayer* player = engine.findFirst<AutoPlayer>();
  ASSERT_NE(player, nullptr);
  int touching = 0;
  const int kFrames = 60 * 60;
  for (int i = 0; i < kFrames; ++i) {
    frames(1);
    if (touchingAnObstacle()) ++touching;
  }
  EXPECT_GT(player->jumps, 5);
  EXPECT_GT(player->coinsAimedAt, 0);
  EXPECT_LT(touching, kFrames / 200);
  EXPECT_GT(LevelController::instance->currentLevel, 0);  // it got into the next level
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
