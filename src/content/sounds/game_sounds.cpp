#include "content/sounds/game_sounds.h"

#include "content/sounds/cue_sounds.h"
#include "content/sounds/music_track.h"
#include "platform/audio/audio_clips.h"

void loadGameSounds() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  for (eng::AudioClip (*make)() : {makeCoinSound, makeHitSound, makeJumpSound, makeNyaSound,
                                   makePopSound, makePowerUpSound, makeMusicTrack})
    eng::AudioClips::add(make());
}
