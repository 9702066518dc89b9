#include "avatar/head_collider_controller.h"

#include "core/gamez_controller.h"
#include "frontend/sound_cues.h"
#include "hazards/single_coin_controller.h"
#include "platform/base/log.h"
#include "platform/engine/layers.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "powerups/power_up_controller.h"

namespace {

void eat(eng::Object& coin) {
  // A coin already switched off has been eaten by another sensor in this physics step.
  if (!coin.activeSelf()) return;
  TriggerCoin::Trigger();
  coin.setActive(false);
  if (SingleCoinController* c = coin.get<SingleCoinController>())
    c->EatCoin();
  else
    eng::Log::warning("Coin '" + coin.name() + "' has no coin behaviour; it scores nothing");
}

}  // namespace

void HeadColliderController::onTriggerEnter(eng::Collider& other) {
  const GamezController* run = GamezController::instance.get();
  if (!run || (run->whatIsGood & eng::Layers::bit(other.layer())) == 0) return;
  eng::Object& item = other.object();
  PowerUpController* powers = PowerUpController::instance.get();
  if (item.compareTag("Coin")) {
    eat(item);
  } else if (item.compareTag("Shield")) {
    TriggerPowerUp::Trigger();
    if (powers) powers->ActivateShield();
  } else if (item.compareTag("Ghost")) {
    TriggerPowerUp::Trigger();
    if (powers) powers->Inmunity(0);
  }
}
