#pragma once

namespace eng {
class Object;
}

// The first-run values of the stored settings. Run() must complete before any behaviour reads
// stored data; the program calls it as it starts.
class FirstRun {
 public:
  // 1. When "HasPrefs" is missing: writes every first-run value and saves.
  // 2. When "HasPref14" is missing: grants skin 0 and saves.
  // The first-run tutorial is activated when this process wrote the first-run values: at once if
  // `tutorial` is given, otherwise by the first later call that gives one. Returns true when this
  // call wrote the first-run values.
  static bool Run(eng::Object* tutorial = nullptr);
};
