#pragma once
#include <vector>

#include "core/accesories.h"
#include "platform/base/math.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Body;
class Renderer;
}  // namespace eng

// The player's profile as a scene sees it: the run's score and coin multiplier, the accessories
// and skin colours with their stored owned and worn state, and the cat's parts that other
// behaviours switch between. Each operation writes its stored key and saves at once.
class PlayerData : public eng::Behaviour {
 public:
  static eng::Ref<PlayerData> instance;
  static bool isInmune;  // the cat is in a ghost period

  int score = 0;
  int multiplier = 1;

  // Designer values: the cat's parts.
  eng::Ref<eng::Body> rbFeet;
  eng::Ref<eng::Object> headTransform, feetTransform;
  eng::Ref<eng::Object> longcatObj, nyancatObj, superCatObj;
  eng::Ref<eng::Object> puff;
  std::vector<Accesories> accesories;  // shop order; index = accessory number in the stored keys
  std::vector<eng::Color> colors;      // index = skin number in the stored keys
  std::vector<eng::Ref<eng::Renderer>> recolorRenderers;
  bool debugInmunity = false;
  eng::Ref<eng::Object> tutorial;

  void AddScore(int value);
  void BuyItem(int i);
  // Wears accessory i. Wearing one that is already worn replaces its copy instead of adding a
  // second one, so applying the profile twice in a scene shows each accessory once.
  void EquipItem(int i);
  void UnequipItem(int i);
  void BuySkin(int i);
  void EquipSkin(int i);

  // The first-frame step: first-run values, then inversion, levels, debug ghost, run counters,
  // worn accessories, skin colour and the hidden puff. Other screens may run it again.
  void ApplyProfile();

 protected:
  void onCreate() override;
  void onStart() override { ApplyProfile(); }

 private:
  bool knowsAccessory(int i, const char* operation) const;
  bool knowsSkin(int i, const char* operation) const;
  void paintSkin(int i);
};
