#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/base/log.h"
#include "platform/engine.h"

// The game's clips serve as the sounds these tests play; registered before any test runs.
inline const bool gameSoundsLoaded = (loadGameSounds(), true);

// Keeps every log line written while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = eng::Log::setSink(
        [this](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { eng::Log::setSink(previous_); }
  size_t count(std::string_view part) const {
    size_t n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;

 private:
  eng::Log::Sink previous_;
};

// A headless engine with the audio module on its headless twin, stepped at 60 frames a second.
class HeadlessAudio : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  eng::Engine engine;
  eng::AudioModule& audio = engine.addModule<eng::AudioModule>(engine, eng::AudioOutput::Headless);
  eng::HeadlessAudioDevice& twin = *audio.headlessDevice();

  eng::AudioSource& makeSource(const std::string& clip, const std::string& name = "speaker") {
    eng::Object& o = engine.create(name);
    auto& s = o.add<eng::AudioSource>();
    s.setClip(eng::AudioClips::get(clip));
    return s;
  }
  void run(double seconds) {
    const auto frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }
};
