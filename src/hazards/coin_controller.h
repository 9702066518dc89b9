#pragma once
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

// The missed-coin detector behind the cat: a coin that reaches it breaks the combo, and the
// multiplier falls back to 1.
class CoinController : public eng::Behaviour {
 public:
  static eng::Ref<CoinController> instance;

 protected:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
};
