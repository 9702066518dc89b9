#include "hazards/dog_spawn_controller.h"

#include "platform/render/animator.h"

void DogSpawnController::SetSkin(eng::Object& aux) {
  eng::Animator* animator = aux.get<eng::Animator>();
  if (!animator) return;
  animator->setBool("Scifi", currentLevel() == 1);
}
