#include "core/saved_state.h"

#include <filesystem>
#include <system_error>

#include "core/encryption.h"
#include "core/first_run.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/store/data_folder.h"
#include "platform/store/settings.h"
#include "platform/store/statistics.h"

namespace {
constexpr const char* kSecretsFile = "secrets.json";
}

std::string SavedState::ShippedDataFolder() { return SP_SHIPPED_DATA_DIR; }

bool SavedState::LoadPreferenceKey(const std::string& dataFolder, const std::string& shippedFolder) {
  std::error_code ignored;
  const std::string own = dataFolder + "/" + kSecretsFile;
  std::string error;
  if (std::filesystem::exists(own, ignored)) {
    if (Encryption::LoadKeyText(own, &error)) return true;
    eng::Log::error("Ignoring " + own + ": " + error);
  }
  const std::string shipped = shippedFolder + "/" + kSecretsFile;
  if (Encryption::LoadKeyText(shipped, &error)) return true;
  eng::Log::error("No preference key: " + error);
  return false;
}

bool SavedState::Open(const std::string& overrideFolder) {
  const std::string folder = eng::dataFolder(overrideFolder);
  if (!LoadPreferenceKey(folder)) return false;
  if (eng::Settings::open(folder)) eng::Statistics::open(folder);
  FirstRun::Run();
  if (eng::Engine* engine = eng::Engine::currentOrNull())
    engine->addQuitListener([] { eng::Settings::save(); });
  return true;
}

void SavedState::Close() {
  eng::Settings::close();
  eng::Statistics::close();
}
