#include <gtest/gtest.h>

#include "avatar/click_on_button.h"
#include "avatar/click_on_button_jump.h"
#include "avatar/move_head_on_ui_click.h"
#include "avatar/set_inverted_controls.h"
#include "cat_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// The two surfaces side by side over the whole screen, as the run lays them out.
class TouchControls : public CatTest {
 protected:
  eng::Object* move = nullptr;
  eng::Object* jump = nullptr;
  ClickOnButton* steering = nullptr;

  void decorate() override {
    eng::Engine& e = run->engine;
    eng::Object& canvas = eng::makeUiObject(e, "Canvas", nullptr);
    canvas.add<eng::Canvas>();
    eng::Object& controls = eng::makeUiObject(e, "Controls", &canvas);
    controls.get<eng::RectTransform>()->fill();
    controls.add<eng::HorizontalLayout>();
    move = &eng::makeUiObject(e, "Move", &controls);
    move->add<eng::Image>();
    steering = &move->add<ClickOnButton>();
    jump = &eng::makeUiObject(e, "Jump", &controls);
    jump->add<eng::Image>();
    jump->add<ClickOnButtonJump>();
    auto& arranger = controls.add<SetInvertedControls>();
    arranger.Move = move;
    arranger.Jump = jump;
  }
  void press(int id, float x, float y) {
    run->script.pointerDown(run->script.frame() + 1, id, {x, y});
    run->frames(1);
  }
  void drag(int id, float x, float y) {
    run->script.pointerMove(run->script.frame() + 1, id, {x, y});
    run->frames(1);
  }
  void lift(int id, float x, float y) {
    run->script.pointerUp(run->script.frame() + 1, id, {x, y});
    run->frames(1);
  }
};

// Normal order: left half steers, right half jumps; the stored inversion swaps them.
TEST_F(TouchControls, InversionSwapsTheSurfaces) {
  for (bool inv : {false, true}) {
    SCOPED_TRACE(inv ? "inverted" : "normal");
    eng::Settings::setInt("Controls", inv ? 1 : 0);
    eng::Settings::save();
    restart();
    ASSERT_EQ(gamez->InvertedControls, inv);
    const float steerX = inv ? 960.0f : 320.0f, jumpX = inv ? 320.0f : 960.0f;
    placeFeet(0);
    press(0, steerX, screenY(2.5f));
    EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 2.5f);
    EXPECT_FALSE(input->isJumping);
    placeFeet(0);
    press(1, jumpX, screenY(-4));
    EXPECT_TRUE(input->isJumping);
    EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 2.5f);  // the jump press steered nothing
    lift(0, steerX, screenY(2.5f));
    lift(1, jumpX, screenY(-4));
  }
}

// Pointer 0 holds the jump surface when pointer 1 first presses the steering surface: the
// steering surface follows pointer 1 until it is lifted and ignores pointer 0 meanwhile; after
// the lift the next pointer to press it owns it.
TEST_F(TouchControls, ThePointerOnTheSteeringSurfaceOwnsItUntilLifted) {
  press(0, 960, 300);
  EXPECT_EQ(steering->id, -9);
  press(1, 320, screenY(1.5f));
  EXPECT_EQ(steering->id, 1);
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 1.5f);
  lift(0, 960, 300);
  press(0, 320, screenY(3));  // another pointer on the held surface: ignored
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 1.5f);
  drag(0, 320, screenY(3.5f));
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 1.5f);
  lift(0, 320, screenY(3.5f));  // the lift of a pointer that does not own it changes nothing
  EXPECT_EQ(steering->id, 1);
  drag(1, 320, screenY(2));
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 2);
  lift(1, 320, screenY(2));
  EXPECT_EQ(steering->id, -9);
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 2);  // lifting keeps the last target
  press(0, 320, screenY(2.5f));  // a finger that got id 0 this time steers again
  EXPECT_EQ(steering->id, 0);
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 2.5f);
}

// A drag that starts on the steering surface goes on steering, above the top limit too, where
// the target is clamped.
TEST_F(TouchControls, ADragKeepsSteeringAndIsClampedAtTheTop) {
  press(3, 320, screenY(0));
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 0);
  drag(3, 330, screenY(2));
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 2);
  drag(3, 900, screenY(3));  // over the jump surface: still the steering surface's drag
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 3);
  EXPECT_FALSE(input->isJumping);
  drag(3, 340, 719);
  EXPECT_FLOAT_EQ(PlayerInput::ClickPosition.y, 5.4f - input->topMargin);
}

TEST_F(TouchControls, AJumpPressInTheAirDoesNothing) {
  setGroundPresent(false);
  placeFeet(0);
  press(0, 960, 300);
  EXPECT_FALSE(input->isJumping);
  EXPECT_FALSE(jumpSound->isPlaying());
}

TEST_F(TouchControls, ChangingTheOptionReordersTheSurfacesAtOnce) {
  ASSERT_EQ(move->siblingIndex(), 0);
  gamez->InvertControls(true);
  EXPECT_EQ(eng::Settings::getInt("Controls"), 1);
  EXPECT_EQ(move->siblingIndex(), 1);
  EXPECT_EQ(jump->siblingIndex(), 0);
  EXPECT_GT(move->get<eng::RectTransform>()->screenRect().x, 600);
  restart();  // stored at once: survives a restart
  EXPECT_TRUE(gamez->InvertedControls);
  EXPECT_EQ(move->siblingIndex(), 1);
  gamez->InvertControls(false);
  EXPECT_EQ(move->siblingIndex(), 0);
}

TEST_F(TouchControls, AHeightButtonMovesTheTargetToItsOwnHeight) {
  eng::Object& b = run->engine.create("height button");
  b.setPosition({7, -2.25f});
  auto& heightButton = b.add<moveHeadOnUIClick>();
  PlayerInput::ClickPosition = {1, 3, 0};
  heightButton.onPointerDown({});
  EXPECT_EQ(PlayerInput::ClickPosition, (eng::Vec3{1, -2.25f, 0}));
}

}  // namespace
