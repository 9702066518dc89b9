#pragma once
#include <cstdint>

#include "platform/base/math.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Object;
class UiModule;
}  // namespace eng

// A player inside the program. It looks at the world ahead of the cat with physics queries and
// plays through the interface exactly as a person would: one finger held on the steering
// surface and dragged to the height it wants, taps on the jump surface, and on the death screen
// a tap on continue (while a revive is left) or on try again.
class AutoPlayer : public eng::Behaviour {
 public:
  // Designer values.
  eng::Ref<eng::Object> moveSurface, jumpSurface;        // the two touch surfaces
  eng::Ref<eng::Object> continueButton, tryAgainButton;  // on the death screen
  float lookAhead = 6;      // world units ahead of the cat that are looked at
  float neckWanted = 2.2f;  // how far above the ground ahead the head is held
  float deathPause = 1;     // unscaled seconds before a death screen button is tapped
  int steerFinger = 0, jumpFinger = 1;

  // Figures for reports and tests.
  int jumps = 0;
  int steers = 0;
  float lastTargetY = 0;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  // The highest ground or obstacle top between x0 and x1, or `floor` when there is none.
  float highestSurface(float x0, float x1, float floor) const;
  void tap(eng::Object& element, int finger);
  eng::Vec2 screenCentre(eng::Object& element) const;

  eng::UiModule* ui_ = nullptr;
  bool fingerDown_ = false;
  bool jumpHeld_ = false;
  float lastScreenY_ = -1;
  double deathSince_ = -1;
};
