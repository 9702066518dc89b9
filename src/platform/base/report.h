#pragma once
#include <map>
#include <string>

namespace eng {

// Figures that a run reports when it ends (the headless run prints them as JSON). Game systems
// set their own fields; later values replace earlier ones.
class RunReport {
 public:
  static void set(const std::string& key, double value) { fields()[key] = value; }
  static void clear() { fields().clear(); }
  static std::map<std::string, double>& fields() {
    static std::map<std::string, double> values;
    return values;
  }
};

}  // namespace eng
