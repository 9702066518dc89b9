#pragma once
#include <cstdint>

namespace eng {

// Frame and physics time of the running engine. deltaTime and time are scaled by timeScale; a
// time scale of 0 freezes them, the physics and every scaled wait, while the unscaled clock and
// the interface go on.
struct Time {
  float deltaTime = 0;  // scaled duration of the current frame
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled seconds since the engine started
  double unscaledTime = 0;
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // frame time beyond this is dropped, not caught up
  float timeScale = 1;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;

  // The running engine's time (the engine that was made current last).
  static Time& current();
  static float delta() { return current().deltaTime; }
  static float scale() { return current().timeScale; }
  static void setScale(float s) { current().timeScale = s < 0 ? 0 : s; }
};

}  // namespace eng
