#pragma once

namespace eng {

// Mixer volumes are in decibels: 0 dB plays at full level, the floor is silence.
constexpr float kSilentDecibels = -80.0f;

// Linear gain of a level in decibels: 10^(dB/20), and exactly 0 at or below the floor.
float decibelsToGain(float decibels);

}  // namespace eng
