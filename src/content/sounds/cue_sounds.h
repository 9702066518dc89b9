#pragma once
#include "platform/audio/audio_clip.h"

// The game's short sound cues, synthesised in code. Each is a fraction of a second long.
eng::AudioClip makeCoinSound();     // "coin": a bright two-note chime
eng::AudioClip makeHitSound();      // "hit": a crunchy thud with a falling buzz
eng::AudioClip makeJumpSound();     // "jump": a quick upward boing
eng::AudioClip makeNyaSound();      // "nya": a short cat's meow, played by button clicks
eng::AudioClip makePopSound();      // "pop": a bird or pot popping away
eng::AudioClip makePowerUpSound();  // "powerup": a rising sparkling arpeggio
