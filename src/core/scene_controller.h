#pragma once
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

// Scene changes from buttons: home menu (0), run (1), photo mode (2), quit.
class SceneController : public eng::Behaviour {
 public:
  static eng::Ref<SceneController> instance;

  void PlayScene();
  void MainMenu();
  void PhotoMode();
  void Quit();

 protected:
  void onCreate() override;
};
