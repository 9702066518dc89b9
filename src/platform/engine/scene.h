#pragma once
#include <functional>
#include <string>

namespace eng {

class Engine;

// A scene: an index, a name, whether it wants a landscape or portrait screen, and the code that
// builds its objects.
struct SceneInfo {
  int index = 0;
  std::string name;
  bool portrait = false;
  std::function<void(Engine&)> build;
};

}  // namespace eng
