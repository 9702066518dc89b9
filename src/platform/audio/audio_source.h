#pragma once
#include "platform/engine/component.h"

namespace eng {

struct AudioClip;
class AudioMixer;
class AudioModule;

// Plays one clip at a time on its scene object, through the engine's audio module. play()
// always starts the clip from its beginning; code that must not restart a sound tests
// isPlaying() first. Disabling the source stops its sound.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const AudioClip* clip() const { return clip_; }
  // Takes effect at the next play. Clips come from AudioClips and live for the process.
  void setClip(const AudioClip* clip) { clip_ = clip; }
  // Playback speed and pitch factor (1 = as recorded); follows at once while playing.
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  // Linear level of this source, 0 to 1, before its mixer group.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // The mixer group it plays through; null means the module's master group.
  AudioMixer* mixer() const { return mixer_; }
  void setMixer(AudioMixer* mixer);
  // Starts the clip whenever the source is enabled (the music of a scene).
  bool playOnEnable = false;

  void play();
  void stop();
  bool isPlaying() const;

  // Volume times the gain of its mixer group and the groups above it.
  float effectiveGain() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioModule;
  void applyGain();
  void detach();  // the module goes away before the source

  const AudioClip* clip_ = nullptr;
  float pitch_ = 1;
  float volume_ = 1;
  bool loop_ = false;
  AudioMixer* mixer_ = nullptr;
  AudioModule* module_ = nullptr;
  int voice_ = -1;
};

}  // namespace eng
