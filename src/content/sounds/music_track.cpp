#include "content/sounds/music_track.h"

#include <vector>

#include "platform/audio/synth.h"

namespace {

using eng::synth::Tone;
using eng::synth::Wave;

constexpr int kRest = -1;
constexpr int kHold = 0;  // the previous note goes on for this eighth as well
constexpr int kEighthsPerBar = 8;

// Lead line in eighths over the chords C G Am F | C G Am G.
constexpr int kMelody[kMusicBars][kEighthsPerBar] = {
    {76, kHold, 79, 76, 72, kHold, 76, 79}, {74, kHold, 71, 74, 79, kHold, 77, 74},
    {72, kHold, 76, 81, kHold, 79, 76, 72}, {77, 76, 74, 72, kHold, 69, 72, kHold},
    {79, kHold, 76, 79, 84, kHold, 83, 84}, {83, kHold, 79, 74, 79, 81, 83, kHold},
    {84, 83, 81, 76, 81, kHold, 79, 76},    {74, 77, 76, 74, 71, 74, 67, kRest},
};
constexpr int kBassRoots[kMusicBars] = {48, 43, 45, 41, 48, 43, 45, 43};

}  // namespace

eng::AudioClip makeMusicTrack() {
  constexpr double kEighth = 60.0 / kMusicBeatsPerMinute / 2.0;
  constexpr int kEighths = kMusicBars * kEighthsPerBar;
  const auto total = static_cast<size_t>(kEighths * kEighth * eng::synth::kSampleRate + 0.5);
  std::vector<float> b(total, 0.0f);

  // Lead: each note lasts until the next note or rest starts.
  for (int i = 0; i < kEighths; ++i) {
    const int note = kMelody[i / kEighthsPerBar][i % kEighthsPerBar];
    if (note == kRest || note == kHold) continue;
    int length = 1;
    while (i + length < kEighths &&
           kMelody[(i + length) / kEighthsPerBar][(i + length) % kEighthsPerBar] == kHold)
      ++length;
    const auto seconds = static_cast<float>(length * kEighth);
    const float hz = eng::synth::noteHz(note);
    eng::synth::addTone(b, i * kEighth,
                        Tone{.wave = Wave::Square,
                             .startHz = hz,
                             .seconds = seconds,
                             .amplitude = 0.16f,
                             .attack = 0.006f,
                             .release = 0.04f,
                             .decayPerSecond = 2.5f,
                             .duty = 0.25f,
                             .vibratoHz = 5.5f,
                             .vibratoDepth = 0.004f});
    eng::synth::addTone(b, i * kEighth,
                        Tone{.wave = Wave::Triangle,
                             .startHz = hz,
                             .seconds = seconds,
                             .amplitude = 0.2f,
                             .attack = 0.006f,
                             .release = 0.04f,
                             .decayPerSecond = 2.5f});
  }

  // Bass: root and octave bouncing in eighths, the fifth on the last eighth of a bar.
  for (int i = 0; i < kEighths; ++i) {
    const int root = kBassRoots[i / kEighthsPerBar];
    const int step = i % kEighthsPerBar;
    const int note = step == 7 ? root + 7 : (step % 2 == 0 ? root : root + 12);
    eng::synth::addTone(b, i * kEighth,
                        Tone{.wave = Wave::Triangle,
                             .startHz = eng::synth::noteHz(note),
                             .seconds = static_cast<float>(kEighth * 0.9),
                             .amplitude = 0.32f,
                             .attack = 0.004f,
                             .release = 0.03f,
                             .decayPerSecond = 4});
  }

  // Hi-hat on the off-beats.
  for (int i = 1; i < kEighths; i += 2)
    eng::synth::addTone(b, i * kEighth,
                        Tone{.wave = Wave::Noise,
                             .seconds = 0.03f,
                             .amplitude = 0.06f,
                             .attack = 0.0005f,
                             .release = 0.025f,
                             .noiseSeed = static_cast<uint32_t>(1000 + i)});

  b.resize(total);  // no tail past the loop point
  return eng::synth::toClip("music", b, 0.8f);
}
