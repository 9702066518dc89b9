#include "hazards/bird_spawn_controller.h"

#include "platform/render/animator.h"

void BirdSpawnController::SetSkin(eng::Object& aux) {
  eng::Animator* animator = aux.get<eng::Animator>();
  if (!animator) return;
  const int level = currentLevel();
  animator->setBool("Scifi", level == 1);
  animator->setBool("Pirate", level == 2);
}
