#pragma once
#include "platform/audio/audio_clip.h"

namespace eng {

// The game's short sound cues, synthesised in code. Each is a fraction of a second long.
AudioClip makeCoinSound();     // "coin": a bright two-note chime
AudioClip makeHitSound();      // "hit": a crunchy thud with a falling buzz
AudioClip makeJumpSound();     // "jump": a quick upward boing
AudioClip makeNyaSound();      // "nya": a short cat's meow, played by button clicks
AudioClip makePopSound();      // "pop": a bird or pot popping away
AudioClip makePowerUpSound();  // "powerup": a rising sparkling arpeggio

}  // namespace eng
