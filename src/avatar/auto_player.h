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
// (ground, obstacles, hanging obstacles, coins, birds and dogs) and plays through the interface
// exactly as a person would: one finger held on the steering surface and dragged to the height
// it wants, taps on the jump surface, and on the death screen a tap on continue (while a revive
// is left) or on try again.
//
// Birds and dogs move, so they are dodged by looking ahead in time: while one is coming, a
// handful of candidate moves (hold the head at some height, jump now or a little later, duck
// once the jump is over) are played forward on a small model of the cat's steering, jump and
// fall, of the ground ahead and of each hazard's flight (a dog leaps when it sees the cat), and
// the move that keeps the cat's body clearest of every hazard, closest to what the player wanted
// anyway, is taken.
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
  // Dodging. How far ahead hazards are looked for: the distance they cover in `dodgeHorizon`
  // seconds at the world's speed plus `hazardSpeed`, their fastest own speed.
  float dodgeHorizon = 1.3f;  // seconds played forward for each candidate move
  float hazardSpeed = 3;      // world units per second
  float dodgeMargin = 0.1f;   // world units kept between the cat's body and a hazard
  float dodgeComfort = 0.3f;  // a clearance above this is as good as any larger one

  // Figures for reports and tests.
  int jumps = 0;
  int steers = 0;
  int coinsAimedAt = 0;  // frames in which a coin ahead set the head's height
  int dodges = 0;        // frames in which a bird or dog ahead changed the head's height or a jump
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
  static constexpr int kMaxHazards = 6;
  static constexpr int kMaxSteps = 120;    // frames played forward, at most
  static constexpr int kMaxColumns = 400;  // ground columns ahead, at most

  // A bird or dog ahead, as seen now, with its path along the ground (x per frame from now; a
  // dog's leap is added when the model cat comes into its sight).
  struct Hazard {
    bool dog = false, leaps = false, airborne = false;
    float y = 0, vy = 0, groundY = 0;
    float radius = 0;                          // bird
    float halfWidth = 0, bottom = 0, top = 0;  // dog: its box around x, from y + bottom to y + top
    float gravity = 0, leapSpeed = 0;
    eng::Vec2 sight;  // the box the dog looks for the cat with, swept left by `reach`
    float reach = 0;
    float x[kMaxSteps + 2];
  };
  // The walking cat as the model steps it, in world units, with the steering's own velocities.
  struct Cat {
    float feetY = 0, feetVy = 0, headY = 0, headV = 0, feetV = 0, gravity = 1;
    bool jumping = false;
  };
  // A candidate move: the head's target height, a jump press `jumpAt` frames from now (-1:
  // none), and once a jump is over either the head dropped to its lowest or a new jump as soon
  // as the feet stand again.
  struct Plan {
    float target = 0;
    int jumpAt = -1;
    bool duckAfter = false;
    bool jumpAgain = false;
  };
  struct Outcome {
    int hit = kMaxSteps + 1;        // first frame a hazard or the ground ahead meets the body
    int hazardHit = kMaxSteps + 1;  // first frame a hazard meets the body
    float clearance = 1e9f;         // smallest gap between body and hazard, world units
  };
  // The cat's shapes and limits, read from the scene each frame.
  struct Shape {
    float x = 0, feetHalfWidth = 0.45f, feetHalfHeight = 0.4f, radius = 0.6f, capsuleFrom = 0.8f;
    float front = 0.7f, minNeck = 1, maxNeck = 4, top = 0, duckY = 0, gravity = 0;
    float speed = 0;  // the world's, world units per second to the left
  };

  int seeHazards(float feetX, const eng::Rect& view);
  void scanGround(float from, float to, float feetBottom);
  void columns(float x0, float x1, int& a, int& b) const;
  float floorAt(float x0, float x1) const;
  float ceilingAt(float x0, float x1) const;
  bool grounded(const Cat& cat, float shift) const;
  Outcome play(const Plan& plan, const Cat& start) const;
  bool dodge(const Plan& wanted, const Cat& now, Plan& out);
  bool onDeathScreen();
  void tap(eng::Object& element, int finger);
  eng::Vec2 screenCentre(eng::Object& element) const;

  eng::UiModule* ui_ = nullptr;
  bool fingerDown_ = false;
  bool jumpHeld_ = false;
  float lastScreenY_ = -1;
  Shape shape_;
  int steps_ = 0;
  Hazard hazards_[kMaxHazards];
  int hazardCount_ = 0;
  // Dogs seen on the last frame, to measure how fast they really run.
  struct Seen {
    const eng::Object* dog = nullptr;
    float x = 0;
    long long frame = -2;
  };
  Seen seenDogs_[kMaxHazards], seenNow_[kMaxHazards];
  int seenDogCount_ = 0;
  float groundFrom_ = 0;
  int columnCount_ = 0;
  float floor_[kMaxColumns], ceiling_[kMaxColumns];
  double deathSince_ = -1;
};
