#include "core/scene_controller.h"

#include "platform/engine/engine.h"
#include "platform/render/screen.h"

eng::Ref<SceneController> SceneController::instance;

void SceneController::onCreate() {
  if (instance && instance.get() != this) {
    engine().destroy(this);
    return;
  }
  instance = this;
}

void SceneController::PlayScene() { engine().loadScene(1); }

void SceneController::MainMenu() {
  eng::Screen::setOrientation(eng::ScreenOrientation::LandscapeLeft);
  engine().loadScene(0);
}

void SceneController::PhotoMode() {
  eng::Screen::setOrientation(eng::ScreenOrientation::Portrait);
  engine().loadScene(2);
}

void SceneController::Quit() { engine().quit(); }
