#pragma once
#include "platform/engine/behaviour.h"

// One coin: eating it scores its value times the combo multiplier, raises the multiplier by
// one and removes the coin.
class SingleCoinController : public eng::Behaviour {
 public:
  int coinValue = 1;

  // Called by whatever eats the coin, after it has switched the coin's object off.
  void EatCoin();
};
