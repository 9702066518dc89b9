#pragma once
#include <cstdint>

#include "platform/base/math.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/handle.h"

namespace eng {
class Object;
class UiModule;
}  // namespace eng

// A player inside the program. It looks at the world ahead of the cat with physics casts
// (ground, obstacles, hanging obstacles, coins) and plays through the interface exactly as a
// person would: one finger held on the steering surface and dragged to the height it wants,
// taps on the jump surface, and on the death screen a tap on continue (while a revive is left)
// or on try again.
class AutoPlayer : public eng::Behaviour {
 public:
  // Designer values.
  eng::Ref<eng::Object> moveSurface, jumpSurface;        // the two touch surfaces
  eng::Ref<eng::Object> continueButton, tryAgainButton;  // on the death screen
  // How far ahead it looks is measured in time at the world's speed, so that it jumps and
  // raises the head at the same moments however fast the world runs.
  float lookAhead = 6;      // world units ahead of the cat that are looked at, at the least
  float lookLead = 0.8f;    // seconds of world ahead of the cat that are looked at
  float jumpLead = 0.13f;   // an obstacle the feet would reach within this many seconds is jumped
  float raiseLead = 0.55f;  // ... within this many seconds has the head raised to clear it
  float neckWanted = 2.2f;  // how far above the ground ahead the head is held
  float headClearance = 0.7f;  // how far below a hanging obstacle the head stays
  float deathPause = 1;        // unscaled seconds before a death screen button is tapped
  int steerFinger = 0, jumpFinger = 1;

  // Figures for reports and tests.
  int jumps = 0;
  int steers = 0;
  int coinsAimedAt = 0;  // frames in which a coin ahead set the head's height
  float lastTargetY = 0;

  // What the casts found ahead of the cat.
  struct View {
    float floor;        // the highest ground or obstacle top
    float ceiling;      // the lowest bottom of an obstacle hanging above the feet
    bool coin = false;  // a coin within the neck's reach
    float coinY = 0;
  };
  // Looks between x0 and x1 (world units); floors below `feetBottom` count as `feetBottom`.
  View look(float x0, float x1, float feetBottom) const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  bool onDeathScreen();
  void tap(eng::Object& element, int finger);
  eng::Vec2 screenCentre(eng::Object& element) const;

  eng::UiModule* ui_ = nullptr;
  bool fingerDown_ = false;
  bool jumpHeld_ = false;
  float lastScreenY_ = -1;
  double deathSince_ = -1;
};
