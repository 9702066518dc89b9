#include "content/sounds/cue_sounds.h"

#include <cmath>
#include <vector>

#include "platform/audio/synth.h"

using eng::synth::Tone;
using eng::synth::Wave;

eng::AudioClip makeCoinSound() {
  std::vector<float> b;
  eng::synth::addTone(b, 0.0,
                      Tone{.wave = Wave::Square,
                           .startHz = eng::synth::noteHz(83),
                           .seconds = 0.07f,
                           .amplitude = 0.35f,
                           .release = 0.01f,
                           .duty = 0.25f});
  eng::synth::addTone(b, 0.07,
                      Tone{.wave = Wave::Square,
                           .startHz = eng::synth::noteHz(88),
                           .seconds = 0.3f,
                           .amplitude = 0.35f,
                           .release = 0.08f,
                           .decayPerSecond = 9,
                           .duty = 0.25f});
  eng::synth::addTone(b, 0.07,
                      Tone{.wave = Wave::Sine,
                           .startHz = eng::synth::noteHz(100),
                           .seconds = 0.2f,
                           .amplitude = 0.1f,
                           .release = 0.06f,
                           .decayPerSecond = 15});
  return eng::synth::toClip("coin", b);
}

eng::AudioClip makeHitSound() {
  std::vector<float> b;
  eng::synth::addTone(b, 0.0,
                      Tone{.wave = Wave::Square,
                           .startHz = 220,
                           .endHz = 48,
                           .seconds = 0.32f,
                           .amplitude = 0.45f,
                           .release = 0.06f,
                           .decayPerSecond = 7});
  // A low-passed noise burst gives the crunch.
  std::vector<float> noise;
  eng::synth::addTone(noise, 0.0,
                      Tone{.wave = Wave::Noise,
                           .seconds = 0.22f,
                           .amplitude = 0.8f,
                           .attack = 0.001f,
                           .release = 0.05f,
                           .decayPerSecond = 14,
                           .noiseSeed = 77});
  float low = 0;
  for (size_t i = 0; i < noise.size(); ++i) {
    low += 0.25f * (noise[i] - low);
    b[i] += low;
  }
  return eng::synth::toClip("hit", b);
}

eng::AudioClip makeJumpSound() {
  std::vector<float> b;
  eng::synth::addTone(b, 0.0,
                      Tone{.wave = Wave::Triangle,
                           .startHz = 260,
                           .endHz = 640,
                           .seconds = 0.2f,
                           .amplitude = 0.5f,
                           .release = 0.06f,
                           .decayPerSecond = 5});
  eng::synth::addTone(b, 0.0,
                      Tone{.wave = Wave::Square,
                           .startHz = 520,
                           .endHz = 1280,
                           .seconds = 0.16f,
                           .amplitude = 0.08f,
                           .release = 0.05f,
                           .decayPerSecond = 8,
                           .duty = 0.125f});
  return eng::synth::toClip("jump", b);
}

eng::AudioClip makeNyaSound() {
  // A meow: the pitch rises and falls while a low-pass opens from the nasal "n" to the open
  // "ya" and closes again.
  constexpr float kSeconds = 0.34f;
  const auto count = static_cast<size_t>(kSeconds * eng::synth::kSampleRate);
  std::vector<float> b(count);
  eng::synth::Oscillator voice(Wave::Saw);
  eng::synth::Oscillator vibrato(Wave::Sine);
  float low1 = 0, low2 = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / eng::synth::kSampleRate;
    const float x = t / kSeconds;
    const float arch = std::sin(3.14159265f * std::pow(x, 0.7f));  // 0 -> 1 -> 0
    const float hz = (520.0f + 330.0f * arch) * (1.0f + 0.015f * vibrato.next(6.0f));
    const float cutoffHz = 700.0f + 2600.0f * arch;
    const float k = 1.0f - std::exp(-2.0f * 3.14159265f * cutoffHz / eng::synth::kSampleRate);
    low1 += k * (voice.next(hz) - low1);
    low2 += k * (low1 - low2);
    b[i] = low2 * eng::synth::envelope(t, kSeconds, 0.025f, 0.09f);
  }
  return eng::synth::toClip("nya", b);
}

eng::AudioClip makePopSound() {
  std::vector<float> b;
  eng::synth::addTone(b, 0.0,
                      Tone{.wave = Wave::Sine,
                           .startHz = 950,
                           .endHz = 170,
                           .seconds = 0.1f,
                           .amplitude = 0.7f,
                           .attack = 0.001f,
                           .release = 0.02f,
                           .decayPerSecond = 18});
  eng::synth::addTone(b, 0.0,
                      Tone{.wave = Wave::Noise,
                           .seconds = 0.015f,
                           .amplitude = 0.35f,
                           .attack = 0.0005f,
                           .release = 0.01f,
                           .noiseSeed = 5});
  return eng::synth::toClip("pop", b);
}

eng::AudioClip makePowerUpSound() {
  std::vector<float> b;
  const int notes[] = {72, 76, 79, 84, 88, 91};
  constexpr double kStep = 0.06;
  for (int i = 0; i < 6; ++i) {
    const bool last = i == 5;
    const float seconds = last ? 0.34f : 0.1f;
    const double at = kStep * i;
    eng::synth::addTone(b, at,
                        Tone{.wave = Wave::Triangle,
                             .startHz = eng::synth::noteHz(notes[i]),
                             .seconds = seconds,
                             .amplitude = 0.4f,
                             .release = 0.05f,
                             .decayPerSecond = last ? 4.0f : 10.0f,
                             .vibratoHz = last ? 7.0f : 0.0f,
                             .vibratoDepth = 0.01f});
    eng::synth::addTone(b, at,
                        Tone{.wave = Wave::Square,
                             .startHz = eng::synth::noteHz(notes[i] + 12),
                             .seconds = seconds * 0.7f,
                             .amplitude = 0.06f,
                             .release = 0.03f,
                             .decayPerSecond = 12,
                             .duty = 0.25f});
  }
  return eng::synth::toClip("powerup", b);
}
