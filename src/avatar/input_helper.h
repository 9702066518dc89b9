#pragma once
#include <vector>

#include "platform/ui/input.h"

// Desktop aid: the touches of the current frame in one reused list.
class InputHelper {
 public:
  static std::vector<eng::Touch> touches;
  static std::vector<eng::Touch>& GetTouches();
};
