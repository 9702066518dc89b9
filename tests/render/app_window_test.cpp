#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/window_mode.h"
#include "content/placeholder_scenes.h"
#include "platform/engine/engine.h"
#include "platform/render/screen.h"

using namespace eng;

namespace {
bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}
}  // namespace

// Pictures of the stand-in scenes, through the program's own screenshot path.
class SceneScreenshot : public ::testing::TestWithParam<int> {};

TEST_P(SceneScreenshot, WritesAPngOfTheScene) {
  Engine engine;
  registerPlaceholderScenes(engine);
  AppOptions options;
  options.scene = GetParam();
  options.frames = 3;
  options.width = 640;
  options.height = 360;
  options.screenshot = ::testing::TempDir() + "/scene" + std::to_string(GetParam()) + ".png";
  ASSERT_EQ(runScreenshot(options, engine), 0);
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
  // The portrait scene turns the picture.
  EXPECT_EQ(Screen::height() > Screen::width(), GetParam() == 2);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneScreenshot, ::testing::Values(0, 1, 2));

TEST(Screenshot, AnUnknownSceneIsRefused) {
  Engine engine;
  registerPlaceholderScenes(engine);
  AppOptions options;
  options.scene = 7;
  options.screenshot = ::testing::TempDir() + "/none.png";
  EXPECT_EQ(runScreenshot(options, engine), 1);
}

TEST(WindowMode, RunsTheSceneAndQuitsOnRequest) {
  if (!haveDisplay()) GTEST_SKIP() << "no DISPLAY";
  Engine engine;
  registerPlaceholderScenes(engine);
  AppOptions options;
  options.scene = 2;  // the portrait scene opens a portrait window
  options.frames = 30;
  ASSERT_EQ(runWindowMode(options, engine), 0);
  EXPECT_GT(Screen::height(), Screen::width());
  engine.quit();
  engine.frame(1 / 60.0f);
  EXPECT_TRUE(engine.finished());
}

TEST(WindowMode, WithoutADisplayWindowModeSaysSoAndReturns2) {
  if (haveDisplay()) GTEST_SKIP() << "a display is present";
  Engine engine;
  registerPlaceholderScenes(engine);
  AppOptions options;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(runWindowMode(options, engine), 2);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}
