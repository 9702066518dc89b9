#pragma once
#include <string>

namespace eng {

// The folder that holds the player's stored settings and statistics: the given override when it
// is not empty, else $XDG_DATA_HOME/stretchpaw (when set to an absolute path), else
// ~/.local/share/stretchpaw. The folder is not created here.
std::string dataFolder(const std::string& overrideFolder = {});

// Creates a folder and its parents; false (after logging why) when that fails.
bool makeFolder(const std::string& folder);

}  // namespace eng
