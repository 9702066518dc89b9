#pragma once
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace eng {

// Opens a sound device through OpenAL Soft: the named one, or the system default for an empty
// name. On failure returns null and says why in `error`; nothing is logged here.
std::unique_ptr<AudioDevice> openOpenAlDevice(const std::string& deviceName, std::string& error);

// Names of the playback devices OpenAL Soft can see.
std::string listOpenAlDevices();

}  // namespace eng
