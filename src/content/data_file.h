#pragma once
#include <optional>
#include <string>

#include "platform/base/json.h"

// Reads a designer data file whole. Without it, `error` names the file and says why.
std::optional<std::string> readDataFile(const std::string& path, std::string& error);

// Parses a data file's text whose top is an object. Without it, `error` names `file` and the
// place of the fault.
std::optional<eng::Json> parseDataObject(const std::string& text, const std::string& file,
                                         std::string& error);
