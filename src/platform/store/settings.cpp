#include "platform/store/settings.h"

#include <memory>

#include "platform/store/data_folder.h"

namespace eng {
namespace {

std::unique_ptr<SettingsStore>& current() {
  static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
  return store;
}

}  // namespace

SettingsStore& Settings::store() { return *current(); }

bool Settings::isOpen() { return current()->isOpen(); }

bool Settings::open(const std::string& folder) {
  close();
  if (!makeFolder(folder)) return false;
  return current()->open(folder + "/" + kFileName);
}

void Settings::close() {
  if (current()->isOpen()) current()->save();
  current() = std::make_unique<SettingsStore>();
}

}  // namespace eng
