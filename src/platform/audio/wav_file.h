#pragma once
#include <string>

#include "platform/audio/audio_clip.h"

namespace eng {

// Writes a clip as a 16-bit mono WAV file, so the synthesised sounds can be listened to outside
// the game. Returns false (with a log line naming the file) when the file cannot be written.
bool writeWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
