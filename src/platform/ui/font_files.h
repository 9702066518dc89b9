#pragma once
#include <string>
#include <vector>

namespace eng {

// Finds the game's font on this system. The game's look wants Comfortaa (the Debian package
// fonts-comfortaa); DejaVu Sans (fonts-dejavu-core) stands in when it is missing. Searches the
// given folders, or the usual font folders when none are given. Returns an empty path and sets
// `error` to a message naming the package when no font is found; a stand-in sets a warning there.
std::string findFontFile(std::string& error, const std::vector<std::string>& folders = {});

// The usual font folders: $XDG_DATA_HOME/fonts, ~/.local/share/fonts, ~/.fonts,
// /usr/local/share/fonts, /usr/share/fonts.
std::vector<std::string> fontFolders();

}  // namespace eng
