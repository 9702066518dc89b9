#pragma once
#include <string>
#include <string_view>

#include "platform/base/math.h"

namespace eng {

// A shared look for renderers: its colour tints (multiplies) the colour of every renderer that
// uses it, so changing one material recolours all of them at once.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};

  // A material that lives for the process, found by name (made on first use).
  static Material* named(std::string_view name);
};

}  // namespace eng
