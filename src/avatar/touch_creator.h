#pragma once
#include "platform/ui/input.h"

// Desktop aid: a writable touch record from which a synthetic touch is made.
class TouchCreator {
 public:
  int fingerId = 0;
  eng::TouchPhase phase = eng::TouchPhase::Began;
  int tapCount = 1;
  float deltaTime = 0;
  eng::Vec2 position;
  eng::Vec2 rawPosition;
  eng::Vec2 deltaPosition;

  eng::Touch Create() const;
};
