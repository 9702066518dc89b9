#pragma once
#include <string>

#include "platform/engine/handle.h"
#include "platform/engine/object.h"
#include "platform/engine/template.h"

// An accessory's rank: indexes the shop's star prices and the loot box's bands.
enum class Rarity { common = 0, rare = 1, epic = 2, legendary = 3 };

// One wearable accessory of the player profile; a plain record filled by the designers.
struct Accesories {
  std::string name;
  eng::Ref<eng::Object> parent;           // attachment point on the cat
  int order = 0;                          // drawing order of the worn copy in the layer "Player"
  const eng::Template* prefab = nullptr;  // the accessory's template
  Rarity rarity = Rarity::common;
  bool isEquipped = false;
  bool isOwned = false;
  int ID = 0;                        // index in PlayerData.accesories, set when the profile is applied
  eng::Ref<eng::Object> instance;   // the worn copy, or none
  eng::Ref<eng::Object> instance2;  // a preview copy made by the shop or the loot box
};
