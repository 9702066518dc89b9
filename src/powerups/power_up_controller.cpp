#include "powerups/power_up_controller.h"

#include "platform/engine/engine.h"

eng::Ref<PowerUpController> PowerUpController::instance;

void PowerUpController::onCreate() {
  if (instance && instance.get() != this) {
    engine().destroy(this);
    return;
  }
  instance = this;
}
