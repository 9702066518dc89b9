#pragma once
#include <memory>

#include "content/hazards/hazard_data.h"
#include "platform/engine/template.h"

namespace eng {
class AnimatorController;
}

// The bird and dog templates built from their data and art. The idle twins make the same
// hazards inactive, for the pool that is filled when a run opens.
struct HazardTemplates {
  eng::Template bird, birdIdle;
  eng::Template dog, dogIdle;
  std::shared_ptr<eng::AnimatorController> birdLooks, dogLooks;
};

void buildHazardTemplates(const HazardData& data, HazardTemplates& out);

// An animation with one looping state per look (the plain look first) that moves to a look
// while its flag is set and back to the plain look when the flag is cleared.
std::shared_ptr<eng::AnimatorController> makeLooks(const std::vector<HazardLook>& looks,
                                                   float frameRate);
