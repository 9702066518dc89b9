#include "core/first_run.h"

#include "core/encryption.h"
#include "core/stored_keys.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/engine/object.h"
#include "platform/store/settings.h"

namespace {

// The first-run values were written in this process and no tutorial object was given yet.
bool tutorialPending = false;

void writeFirstRunValues() {
  using eng::Settings;
  Settings::setInt("HasPrefs", 1);
  Encryption::SetInt("StarAmount", 0);
  Encryption::SetInt("Mission1", -1);
  Encryption::SetInt("Mission2", -1);
  Encryption::SetInt("Mission3", -1);
  Encryption::SetInt("Time", eng::Clock::now().dayOfYear);
  Encryption::SetInt("MissionsAssigned", 0);
  Encryption::SetInt("Rerolled", 0);
  Encryption::SetInt("Money", 0);
  for (int i = 0; i < StoredKeys::kAccessories; ++i) {
    Encryption::SetInt(StoredKeys::IsEquipped(i), 0);
    Encryption::SetInt(StoredKeys::IsOwned(i), 0);
  }
  Encryption::SetInt("CatColor", 0);
  for (int i = 0; i < StoredKeys::kSkins; ++i) Encryption::SetInt(StoredKeys::IsSkinOwned(i), 0);
  Encryption::SetInt("CatPosition", 1);
  Encryption::SetInt("Uses", 0, "D2");
  Settings::setInt("Controls", 0);
  Settings::setString("Levels", "00000");
}

}  // namespace

bool FirstRun::Run(eng::Object* tutorial) {
  bool wrote = false;
  if (!eng::Settings::hasKey("HasPrefs")) {
    tutorialPending = true;
    eng::Log::info("No stored data existed; writing the first-run values");
    writeFirstRunValues();
    eng::Settings::save();
    wrote = true;
  }
  if (!eng::Settings::hasKey("HasPref14")) {
    eng::Settings::setInt("HasPref14", 1);
    Encryption::SetInt(StoredKeys::IsSkinOwned(0), 1);
    eng::Settings::save();
  }
  if (tutorialPending && tutorial) {
    tutorial->setActive(true);
    tutorialPending = false;
  }
  return wrote;
}
