#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A sound held in memory: mono 16-bit PCM at a sample rate.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;

  double duration() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace eng
