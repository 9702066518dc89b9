#pragma once
#include <string>
#include <string_view>

namespace eng {

// Named drawing layers, drawn in the order they were defined: "Background", "Default",
// "Player", "Foreground", "UI" come predefined. Within a layer, a lower sorting order draws first.
class SortingLayers {
 public:
  // The id of a named layer; an unknown name is logged and gives "Default".
  static int id(std::string_view name);
  // Adds a layer drawn above every existing one and returns its id (an existing name keeps its id).
  static int define(std::string_view name);
  static const std::string& name(int id);
  // Drawing rank of a layer (ids are ranks, since layers are only ever appended).
  static int rank(int id) { return id; }
  static int defaultLayer();
};

}  // namespace eng
