#include <gtest/gtest.h>

#include "avatar/squish_controller.h"
#include "cat_fixture.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/ui/pointer_events.h"

namespace {

using PlayerInputTest = CatTest;

// The head step with the feet at y 0 (maxSquish 4, minSquish 1). The head already stands at the
// target's height, so the smoothing step gives exactly that height and only the limits act.
TEST_F(PlayerInputTest, HeadStepKeepsTheNeckWithinItsLimitsInclusiveOnBothEnds) {
  struct Case {
    float neck;  // target height above the feet
    bool grounded;
    float headY;    // where the head ends
    float targetY;  // ClickPosition.y afterwards
    float gravity;  // the feet's gravity scale afterwards (2 normal, 6 forced)
  };
  const Case cases[] = {
      {4.5f, true, 4, 4, 2},  // above the reach: head and target pulled down
      {4.0f, true, 4, 4, 2},  // exactly maxSquish: allowed
      {2.5f, true, 2.5f, 2.5f, 2},
      {1.0f, false, 1, 1, 2},  // exactly minSquish in the air: allowed, no forced descent
      {1.0f, true, 1, 1, 2},
      {0.5f, true, 1, 1, 2},      // below the reach on ground: target raised to the head
      {0.5f, false, 1, 0.5f, 6},  // below the reach in the air: forced descent, target kept
      {-3.0f, false, 1, -3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("neck " + std::to_string(c.neck) + (c.grounded ? " grounded" : " airborne"));
    setGroundPresent(c.grounded);
    placeFeet(0);
    head->setPosition({-5, c.neck});
    PlayerInput::ClickPosition = {3, c.neck, 0};
    input->yVelocity = 0;
    body->setGravityScale(input->gravityFeet);
    ASSERT_EQ(input->IsGrounded(), c.grounded);
    input->MoveHead();
    EXPECT_EQ(head->position().y, c.headY);
    EXPECT_EQ(PlayerInput::ClickPosition.y, c.targetY);
    EXPECT_EQ(body->gravityScale(), c.gravity);
    EXPECT_EQ(head->position().x, -5);  // never sideways
  }
}

// A forced descent lasts while the head step asks for it: each frame step first sets the normal
// scale back, and the feet fall faster than a free fall while the target stays out of reach.
TEST_F(PlayerInputTest, ForcedDescentIsUndoneByTheNextFrameStep) {
  run->physics.setGravity({0, -10});
  setGroundPresent(false);
  placeFeet(3);
  head->setPosition({-5, 4});
  PlayerInput::ClickPosition = {-5, -4, 0};
  run->frames(1);
  EXPECT_EQ(body->gravityScale(), 6);
  EXPECT_EQ(PlayerInput::ClickPosition.y, -4);  // the finger's height is kept
  run->frames(10);
  EXPECT_EQ(body->gravityScale(), 6);
  EXPECT_FLOAT_EQ(head->position().y - feet->position().y, 1);

  // The target comes within reach. The head's smoothing still carries its downward velocity for
  // a few frames (it is never reset); once the head turns, the frame step leaves the normal scale.
  PlayerInput::ClickPosition.y = feet->position().y + 2.5f;
  int frames = 0;
  while (body->gravityScale() != 2 && frames < 10) {
    run->frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 10);
  run->frames(3);
  EXPECT_EQ(body->gravityScale(), 2);
  EXPECT_GT(head->position().y - feet->position().y, 1);
}

TEST_F(PlayerInputTest, ForcedDescentFallsFasterThanTheNormalFall) {
  run->physics.setGravity({0, -10});
  setGroundPresent(false);
  auto fallAfter = [&](float targetY) {
    placeFeet(3);
    head->setPosition({-5, 5});
    PlayerInput::ClickPosition = {-5, targetY, 0};
    run->frames(20);
    return 3 - feet->position().y;
  };
  const float normal = fallAfter(7);   // target within reach: normal gravity
  const float forced = fallAfter(-8);  // target below the neck's reach
  EXPECT_GT(normal, 0.5f);
  EXPECT_GT(forced, normal * 2);
}

// The steering step converts the pointer to a world point; the top check clamps it
// topMargin (0.5) below the screen's top edge (world y 5.4), taking the top-left corner's x and z.
TEST_F(PlayerInputTest, SteeringTargetIsClampedBelowTheTop) {
  struct Case {
    float pointerY;  // screen pixels
    bool clamped;
  };
  const Case cases[] = {
      {screenY(0), false}, {screenY(4.8f), false}, {screenY(5.0f), true}, {720, true}, {900, true}};
  const eng::Vec3 corner = input->main->screenToWorldPoint({0, 720, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointerY);
    eng::PointerEvent e;
    e.position = {640, c.pointerY};
    input->TouchLeft(e);
    const eng::Vec3 world = input->main->screenToWorldPoint({640, c.pointerY, 0});
    if (c.clamped) {
      EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 4.9f);
      EXPECT_EQ(PlayerInput::ClickPosition.x, corner.x);
      EXPECT_EQ(PlayerInput::ClickPosition.z, corner.z);
    } else {
      EXPECT_EQ(PlayerInput::ClickPosition, world);
    }
  }
}

TEST_F(PlayerInputTest, JumpStartsOnlyOnGroundAndPlaysTheJumpSound) {
  struct Case {
    const char* how;
    bool grounded;
  };
  const Case cases[] = {
      {"Jump", true}, {"Jump", false}, {"TouchRight", true}, {"TouchRight", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.grounded ? " grounded" : " airborne"));
    jumpSound->stop();
    input->isJumping = false;
    setGroundPresent(c.grounded);
    placeFeet(0);
    if (std::string(c.how) == "Jump")
      input->Jump();
    else
      input->TouchRight();
    EXPECT_EQ(input->isJumping, c.grounded);
    EXPECT_EQ(jumpSound->isPlaying(), c.grounded);
  }
}

TEST_F(PlayerInputTest, PressingJumpWhileTheSoundPlaysDoesNotRestartIt) {
  eng::HeadlessAudioDevice* device = run->engine.module<eng::AudioModule>()->headlessDevice();
  ASSERT_NE(device, nullptr);
  placeFeet(0);
  input->Jump();
  ASSERT_TRUE(jumpSound->isPlaying());
  run->frames(2);
  input->isJumping = false;
  input->Jump();
  EXPECT_TRUE(input->isJumping);
  EXPECT_EQ(device->playCount("jump"), 1u);
}

// During a jump the feet rise smoothly with zero velocity to within jumpMargin of the head, and
// the head stays where it was.
TEST_F(PlayerInputTest, JumpPullsTheFeetUpToTheHead) {
  placeFeet(0);
  head->setPosition({-5, 4});
  PlayerInput::ClickPosition = {-5, 4, 0};
  input->Jump();
  ASSERT_TRUE(input->isJumping);
  float last = feet->position().y;
  int frames = 0;
  while (input->isJumping && frames < 120) {
    run->frames(1);
    ++frames;
    EXPECT_EQ(head->position().y, 4);
    EXPECT_GE(feet->position().y, last);
    last = feet->position().y;
  }
  EXPECT_FALSE(input->isJumping);
  EXPECT_GT(frames, 3);  // smooth, not one jump cut
  EXPECT_LE(head->position().y - feet->position().y, input->jumpMargin);
  EXPECT_GT(head->position().y - feet->position().y, input->jumpMargin - 0.5f);
}

TEST(SquishControllerIndex, PicksTheSpriteOfTheStretch) {
  struct Case {
    float t;
    int count, index;  // -1: the sprite stays as it is
  };
  const Case cases[] = {{0.5f, 8, 4}, {0, 8, 0},  {-2, 8, 0},  {0.99f, 8, 7},
                        {1, 8, -1},   {3, 8, -1}, {0.5f, 6, 3}};
  for (const Case& c : cases) EXPECT_EQ(SquishController::IndexFor(c.t, c.count), c.index) << c.t;
}

}  // namespace
