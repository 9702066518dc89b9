#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace eng {

// The audio device with no sound card: it plays nothing but keeps the state a real device
// would, on a clock that the audio module advances by the engine's unscaled frame time. Tests
// and headless runs read what played, at what pitch and gain, and when each sound ended.
class HeadlessAudioDevice : public AudioDevice {
 public:
  // One play call, as it was made.
  struct Play {
    std::string clip;
    float pitch = 1;
    float gain = 1;
    bool loop = false;
    double startedAt = 0;  // device clock, seconds
    double endedAt = -1;   // when it ended or was stopped or replaced; -1 while it plays
    bool stopped = false;  // ended by stop or a new play rather than by reaching its end
  };
  // A voice that is playing now, with its current settings.
  struct Sounding {
    int voice = -1;
    std::string clip;
    float pitch = 1;
    float gain = 1;
    bool loop = false;
    double position = 0;  // seconds into the clip
  };

  // The log keeps the most recent plays; older ones are dropped in blocks.
  static constexpr size_t kHistoryLimit = 1024;

  const char* name() const override { return "headless"; }
  bool headless() const override { return true; }
  int createVoice() override;
  void destroyVoice(int voice) override;
  void play(int voice, const AudioClip& clip, float pitch, float gain, bool loop) override;
  void stop(int voice) override;
  void setPitch(int voice, float pitch) override;
  void setGain(int voice, float gain) override;
  void setLoop(int voice, bool loop) override;
  bool isPlaying(int voice) const override;
  void setPaused(bool paused) override { paused_ = paused; }
  void advance(double seconds) override;

  double clock() const { return clock_; }
  bool paused() const { return paused_; }
  const std::vector<Play>& history() const { return history_; }
  // Plays since the device opened, including any dropped from the history.
  uint64_t playCount() const { return playCount_; }
  uint64_t playCount(const std::string& clip) const;
  std::vector<Sounding> sounding() const;
  size_t voiceCount() const;

 private:
  struct Voice {
    bool used = false;
    bool playing = false;
    const AudioClip* clip = nullptr;
    float pitch = 1;
    float gain = 1;
    bool loop = false;
    double position = 0;
    uint64_t play = 0;  // number of its entry in the history (playCount at its start)
  };
  Voice* voiceAt(int voice);
  const Voice* voiceAt(int voice) const;
  void finish(Voice& v, bool stopped);
  void finish(Voice& v, bool stopped, double at);
  Play* entryOf(const Voice& v);

  std::vector<Voice> voices_;
  std::vector<Play> history_;
  uint64_t dropped_ = 0;  // entries removed from the front of the history
  uint64_t playCount_ = 0;
  std::vector<std::pair<std::string, uint64_t>> countsByClip_;
  double clock_ = 0;
  bool paused_ = false;
};

}  // namespace eng
