#pragma once
#include <string>

// Start and end of the saved state, for the program.
class SavedState {
 public:
  // The folder of the settings shipped with the game.
  static std::string ShippedDataFolder();

  // Loads the preference key: the player's own secrets.json in `dataFolder` when it is there and
  // sound, else the one shipped with the game. False (after logging) when neither can be read.
  static bool LoadPreferenceKey(const std::string& dataFolder,
                                const std::string& shippedFolder = ShippedDataFolder());

  // As the program starts, before any scene loads: finds the data folder (`overrideFolder` or the
  // user's data folder), loads the preference key, opens the stored settings and the usage
  // statistics there and runs the first-run steps. A clean quit of the current engine saves.
  // False when the game must not start (no preference key: protected values could be neither
  // read nor written). A settings file that cannot be opened is logged and play goes on
  // without saving.
  static bool Open(const std::string& overrideFolder = {});
  // Saves and closes the stored settings and the statistics.
  static void Close();
};
