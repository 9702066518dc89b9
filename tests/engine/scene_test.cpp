#include <gtest/gtest.h>

#include "recorder.h"

using namespace eng;
using Lines = std::vector<std::string>;

namespace {

class Scenes : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose shutdown still reports
  Engine engine;

  void SetUp() override {
    for (int index = 0; index < 2; ++index) {
      engine.addScene({index, "scene" + std::to_string(index), false, [this, index](Engine& e) {
                         Object& a = e.create("a" + std::to_string(index));
                         Object& b = e.create("b" + std::to_string(index));
                         a.add<Recorder>(journal, a.name());
                         b.add<Recorder>(journal, b.name());
                         // Building order must not matter: a refers to b before either runs.
                         journal.add("built " + std::to_string(index));
                       }});
    }
  }
};

TEST_F(Scenes, BuildingRunsCreationAfterTheWholeSceneExists) {
  engine.loadSceneNow(0);
  EXPECT_EQ(journal.lines, (Lines{"built 0", "a0.create", "a0.enable", "b0.create", "b0.enable"}));
  EXPECT_EQ(engine.activeScene(), 0);
}

TEST_F(Scenes, LoadingKeepsOnlySurvivorsAndCallsListenersAfterTheNewSceneExists) {
  engine.loadSceneNow(0);
  Object& keeper = engine.create("keeper");
  engine.keepAcrossLoads(&keeper);
  Ref<Object> a0(engine.findByName("a0"));
  Ref<Object> kept(&keeper);
  int seenScene = -1;
  bool newSceneExisted = false;
  engine.addSceneLoadedListener([&](int scene) {
    seenScene = scene;
    newSceneExisted = engine.findByName("a1") != nullptr && engine.findByName("a0") == nullptr;
  });
  journal.clear();
  engine.loadScene(1);
  EXPECT_EQ(engine.activeScene(), 0);  // only at the end of the frame
  engine.frame(1.0f / 60);
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_FALSE(a0.live());
  EXPECT_TRUE(kept.live());
  EXPECT_EQ(keeper.scene(), -1);
  EXPECT_EQ(seenScene, 1);
  EXPECT_TRUE(newSceneExisted);
  const Lines expectedStart{"a0.start", "b0.start"};
  EXPECT_EQ(Lines(journal.lines.begin(), journal.lines.begin() + 2), expectedStart);
  EXPECT_NE(std::find(journal.lines.begin(), journal.lines.end(), "a0.destroy"),
            journal.lines.end());
  EXPECT_EQ(engine.roots().size(), 3u);
}

TEST_F(Scenes, UnknownSceneIsRefusedAndNothingChanges) {
  engine.loadSceneNow(0);
  engine.loadScene(7);
  engine.frame(1.0f / 60);
  EXPECT_EQ(engine.activeScene(), 0);
  EXPECT_NE(engine.findByName("a0"), nullptr);
}

TEST_F(Scenes, WeakHandleToABehaviourDiesWithItsScene) {
  engine.loadSceneNow(0);
  Ref<Recorder> r(engine.findFirst<Recorder>());
  ASSERT_TRUE(r.live());
  engine.loadSceneNow(1);
  EXPECT_FALSE(r.live());
  EXPECT_EQ(r.get(), nullptr);
}

}  // namespace
