#pragma once
#include <functional>
#include <string>

namespace eng {

class Object;

// A factory for an object tree. Copies are made with Engine::instantiate; the copy's root gets
// the template's active flag, and an active copy runs creation and enable before instantiate
// returns. The build function fills in the root's components and children.
struct Template {
  std::string name;
  bool active = true;
  std::function<void(Object& root)> build;
};

}  // namespace eng
