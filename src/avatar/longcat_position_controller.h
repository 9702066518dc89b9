#pragma once
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

// On the run's first frame, moves the whole cat (the avatar controller's object) to the start
// position the player chose: positions[stored "CatPosition"].
class LongcatPositionController : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::Object>> positions;

 protected:
  void onStart() override;
};
