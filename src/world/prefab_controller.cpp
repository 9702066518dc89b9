#include "world/prefab_controller.h"

#include "platform/base/random.h"
#include "platform/engine/engine.h"
#include "world/level_controller.h"

void PrefabController::onEnable() {
  LevelController::isSpawneable = isSuitableForSpawn;
  const int count = static_cast<int>(coinPrefabArray.size());
  const int index = eng::Random::range(0, count);
  if (instance) engine().destroy(instance.get());
  instance.reset();
  // A segment without patterns, or with an empty entry, simply has no coins this pass.
  if (count == 0 || !coinPrefabArray[size_t(index)]) return;
  instance = &engine().instantiate(*coinPrefabArray[size_t(index)], &object(), object().position());
}
