#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng::synth {

float noteHz(int midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f); }

float Noise::next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Oscillator::next(float hz) {
  const double p = phase_;
  phase_ += hz / kSampleRate;
  phase_ -= std::floor(phase_);
  switch (wave_) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
    case Wave::Square: return p < duty_ ? 1.0f : -1.0f;
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Noise: return noise_.next();
  }
  return 0.0f;
}

float envelope(float t, float length, float attack, float release, float decayPerSecond) {
  if (t < 0 || t >= length) return 0.0f;
  float level = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  if (decayPerSecond > 0) level *= std::exp(-decayPerSecond * t);
  if (release > 0) level *= std::min(1.0f, (length - t) / release);
  return level;
}

void addTone(std::vector<float>& buffer, double at, const Tone& tone) {
  const auto first = static_cast<size_t>(std::lround(at * kSampleRate));
  const auto count = static_cast<size_t>(std::lround(static_cast<double>(tone.seconds) * kSampleRate));
  if (buffer.size() < first + count) buffer.resize(first + count, 0.0f);
  Oscillator osc(tone.wave, tone.duty, tone.noiseSeed);
  Oscillator vibrato(Wave::Sine);
  const float endHz = tone.endHz > 0 ? tone.endHz : tone.startHz;
  const float ratio = endHz / tone.startHz;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    float hz = tone.startHz * std::pow(ratio, t / tone.seconds);
    if (tone.vibratoHz > 0) hz *= 1.0f + tone.vibratoDepth * vibrato.next(tone.vibratoHz);
    const float level = envelope(t, tone.seconds, tone.attack, tone.release, tone.decayPerSecond);
    buffer[first + i] += tone.amplitude * level * osc.next(hz);
  }
}

AudioClip toClip(std::string name, const std::vector<float>& buffer, float peak) {
  float loudest = 0;
  for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
  const float scale = loudest > 0 ? peak / loudest : 0.0f;
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSampleRate;
  clip.samples.resize(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i) {
    const float s = std::clamp(buffer[i] * scale, -1.0f, 1.0f);
    clip.samples[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return clip;
}

}  // namespace eng::synth
