#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio/decibels.h"

namespace eng {

// A mixer group: every source routed to it, and to the groups under it, is scaled by its level.
// The level is the exposed parameter "Volume", in decibels (0 dB full, -80 dB silent).
class AudioMixer {
 public:
  static constexpr std::string_view kVolume = "Volume";

  AudioMixer(std::string name, AudioMixer* parent) : name_(std::move(name)), parent_(parent) {}

  const std::string& name() const { return name_; }
  AudioMixer* parent() const { return parent_; }

  // Sets an exposed parameter; false (with a log line) for an unknown name or a value that is
  // not a number.
  bool setFloat(std::string_view parameter, float value);
  // Reads an exposed parameter into value; false for an unknown name.
  bool getFloat(std::string_view parameter, float& value) const;

  float volumeDecibels() const { return volume_; }
  // This group's linear gain times that of every group above it.
  float gain() const;

  // Called after a level changed, so playing sounds follow at once.
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  std::string name_;
  AudioMixer* parent_;
  float volume_ = 0.0f;
  std::function<void()> changed_;
};

}  // namespace eng
