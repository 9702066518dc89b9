#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace eng {

// The clips by name, as the game registered them at start-up. Clips live for the whole process,
// so sources and devices may keep pointers to them.
class AudioClips {
 public:
  // The clip of that name, or null (with a log line) when there is none.
  static const AudioClip* get(std::string_view name);
  static bool contains(std::string_view name);
  // Registers a clip; a clip of the same name is replaced in place, so pointers stay valid.
  static const AudioClip* add(AudioClip clip);
  static std::vector<std::string> names();
};

}  // namespace eng
