#pragma once
#include "platform/audio/audio_clip.h"

// Tempo and length of the looping music track.
constexpr int kMusicBeatsPerMinute = 150;
constexpr int kMusicBars = 8;  // of four beats

// "music": a cheerful eight-bar tune (lead, bouncing bass and a soft hi-hat) that loops
// seamlessly: it is exactly kMusicBars bars long and every note fades out inside its step.
eng::AudioClip makeMusicTrack();
