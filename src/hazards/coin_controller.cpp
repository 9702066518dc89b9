#include "hazards/coin_controller.h"

#include "core/player_data.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

eng::Ref<CoinController> CoinController::instance;

void CoinController::onCreate() {
  if (instance && instance.get() != this) {
    engine().destroy(&object());
    return;
  }
  instance = this;
}

void CoinController::onTriggerEnter(eng::Collider& other) {
  if (!other.compareTag("Coin")) return;
  // The multiplier text keeps its value until the next coin is scored.
  if (PlayerData* player = PlayerData::instance.get()) player->multiplier = 1;
}
