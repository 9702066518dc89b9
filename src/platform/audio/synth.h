#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

// Small building blocks for the sounds the game makes in code: oscillators, envelopes, notes
// mixed into a float buffer, and the conversion to 16-bit PCM.
namespace eng::synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float noteHz(int midiNote);

// A deterministic noise source, so every start-up builds the same sounds and the game's own
// seeded generator is left alone.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1) {}
  float next();  // uniform in [-1, 1]

 private:
  uint32_t state_;
};

// A running oscillator: keeps its phase so that frequency glides stay click-free.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float duty = 0.5f, uint32_t noiseSeed = 1)
      : wave_(wave), duty_(duty), noise_(noiseSeed) {}
  // The next sample at this frequency, in [-1, 1].
  float next(float hz);

 private:
  Wave wave_;
  float duty_;
  double phase_ = 0;
  Noise noise_;
};

// Level of a note t seconds into its length: a linear attack, an exponential decay while held
// and a linear release that reaches zero exactly at the end.
float envelope(float t, float length, float attack, float release, float decayPerSecond = 0);

// One note or sweep mixed into a buffer.
struct Tone {
  Wave wave = Wave::Sine;
  float startHz = 440;
  float endHz = 0;  // 0 holds startHz; otherwise an exponential glide to endHz
  float seconds = 0.1f;
  float amplitude = 0.5f;
  float attack = 0.004f;
  float release = 0.03f;
  float decayPerSecond = 0;
  float duty = 0.5f;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
  uint32_t noiseSeed = 1;
};

// Adds a tone starting `at` seconds into the buffer, growing the buffer when needed.
void addTone(std::vector<float>& buffer, double at, const Tone& tone);

// Scales the buffer so its loudest sample reaches `peak` and converts it to a clip.
AudioClip toClip(std::string name, const std::vector<float>& buffer, float peak = 0.9f);

}  // namespace eng::synth
