#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "audio_fixture.h"
#include "content/sounds/cue_sounds.h"
#include "content/sounds/music_track.h"
#include "platform/audio/wav_file.h"

using namespace eng;

namespace {

int peakOf(const AudioClip& c) {
  int peak = 0;
  for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Root mean square level of a stretch of samples, 0 to 1.
double rms(const AudioClip& c, size_t first, size_t count) {
  double sum = 0;
  for (size_t i = first; i < first + count; ++i) sum += double(c.samples[i]) * c.samples[i];
  return std::sqrt(sum / count) / 32768.0;
}

}  // namespace

TEST(AudioClips, EveryCueIsShortAudibleAndUnclipped) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {{"coin", 0.2, 0.6},  {"hit", 0.2, 0.6},  {"jump", 0.1, 0.4},
                        {"nya", 0.2, 0.5},   {"pop", 0.05, 0.2}, {"powerup", 0.4, 0.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip* clip = AudioClips::get(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GE(clip->duration(), c.minSeconds);
    EXPECT_LE(clip->duration(), c.maxSeconds);
    // Normalised to 90 % of full scale, never clipped.
    EXPECT_NEAR(peakOf(*clip), 0.9 * 32767, 2);
    // Every cue fades out to silence, so nothing clicks at its end.
    EXPECT_LT(std::abs(clip->samples.back()), 200);
    EXPECT_GT(rms(*clip, 0, clip->samples.size()), 0.05);
  }
}

TEST(AudioClips, MusicIsEightBarsThatLoopWithoutAClick) {
  const AudioClip* music = AudioClips::get("music");
  ASSERT_NE(music, nullptr);
  const double bar = 4 * 60.0 / kMusicBeatsPerMinute;
  EXPECT_NEAR(music->duration(), kMusicBars * bar, 1.0 / music->sampleRate);
  // The loop point joins a faded end to a fresh start.
  EXPECT_LT(std::abs(music->samples.front()), 200);
  EXPECT_LT(std::abs(music->samples.back()), 200);
  // It plays all the way through: every bar has sound in it.
  const auto perBar = static_cast<size_t>(bar * music->sampleRate);
  for (int b = 0; b < kMusicBars; ++b) EXPECT_GT(rms(*music, b * perBar, perBar), 0.05) << b;
}

TEST(AudioClips, CuesSoundDifferentFromEachOther) {
  const char* names[] = {"coin", "hit", "jump", "nya", "pop", "powerup"};
  for (const char* a : names) {
    for (const char* b : names) {
      if (a != b) {
        EXPECT_NE(AudioClips::get(a)->samples, AudioClips::get(b)->samples) << a << b;
      }
    }
  }
}

TEST(AudioClips, SynthesisIsRepeatable) {
  EXPECT_EQ(makeHitSound().samples, AudioClips::get("hit")->samples);
  EXPECT_EQ(makeMusicTrack().samples, AudioClips::get("music")->samples);
}

TEST(AudioClips, UnknownNameGivesNullAndALogLine) {
  LogCapture log;
  EXPECT_EQ(AudioClips::get("meow-meow"), nullptr);
  EXPECT_EQ(log.count("no clip named \"meow-meow\""), 1u);
  EXPECT_FALSE(AudioClips::contains("meow-meow"));
}

TEST(AudioClips, AddingUnderAnExistingNameKeepsThePointer) {
  AudioClip a{.name = "test-tone", .sampleRate = 8000, .samples = std::vector<int16_t>(800, 1)};
  const AudioClip* first = AudioClips::add(a);
  a.samples.assign(1600, 2);
  const AudioClip* second = AudioClips::add(a);
  EXPECT_EQ(first, second);
  EXPECT_DOUBLE_EQ(AudioClips::get("test-tone")->duration(), 0.2);
  const auto names = AudioClips::names();
  for (const char* n : {"coin", "hit", "jump", "nya", "pop", "powerup", "music", "test-tone"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

namespace {

// Zero crossings per second over a stretch: a rough measure of the pitch heard there.
double crossingRate(const AudioClip& c, double from, double to) {
  const auto first = static_cast<size_t>(from * c.sampleRate);
  const auto last = static_cast<size_t>(to * c.sampleRate);
  int crossings = 0;
  for (size_t i = first + 1; i < last; ++i)
    crossings += (c.samples[i - 1] < 0) != (c.samples[i] < 0) ? 1 : 0;
  return crossings / (to - from);
}

}  // namespace

TEST(AudioClips, CuesMoveInPitchTheWayTheyAreMeantTo) {
  struct Case {
    const char* name;
    double earlyFrom, earlyTo, lateFrom, lateTo;
    bool rises;
  };
  const Case cases[] = {
      {"coin", 0.005, 0.065, 0.08, 0.2, true},     // two notes, the second a fourth higher
      {"jump", 0.0, 0.05, 0.12, 0.17, true},       // upward boing
      {"powerup", 0.0, 0.05, 0.31, 0.4, true},     // rising arpeggio
      {"pop", 0.02, 0.04, 0.07, 0.095, false},     // the pop drops away
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip& clip = *AudioClips::get(c.name);
    const double early = crossingRate(clip, c.earlyFrom, c.earlyTo);
    const double late = crossingRate(clip, c.lateFrom, c.lateTo);
    if (c.rises) {
      EXPECT_GT(late, early * 1.25);
    } else {
      EXPECT_LT(late, early * 0.8);
    }
  }
}

TEST(AudioClips, WavFileHoldsTheSamples) {
  const AudioClip& pop = *AudioClips::get("pop");
  const std::string path = ::testing::TempDir() + "pop.wav";
  ASSERT_TRUE(writeWav(pop, path));
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44 + pop.samples.size() * 2);
  EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
  EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
  int16_t s = 0;
  std::memcpy(&s, bytes.data() + 44 + 2 * 100, 2);
  EXPECT_EQ(s, pop.samples[100]);
  LogCapture log;
  EXPECT_FALSE(writeWav(pop, "/nonexistent-folder/pop.wav"));
  EXPECT_EQ(log.count("/nonexistent-folder/pop.wav"), 1u);
}
