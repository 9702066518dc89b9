#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace eng {

// The game's clips by name. The built-in set ("coin", "hit", "jump", "nya", "pop", "powerup",
// "music") is synthesised the first time any clip is asked for, or by loadBuiltIn() at start-up.
// Clips live for the whole process, so sources and devices may keep pointers to them.
class AudioClips {
 public:
  // Synthesises the built-in clips unless that was done already.
  static void loadBuiltIn();
  // The clip of that name, or null (with a log line) when there is none.
  static const AudioClip* get(std::string_view name);
  static bool contains(std::string_view name);
  // Registers a clip; a clip of the same name is replaced in place, so pointers stay valid.
  static const AudioClip* add(AudioClip clip);
  static std::vector<std::string> names();
};

}  // namespace eng
