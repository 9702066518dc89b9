#include "content/data_file.h"

#include <fstream>
#include <sstream>

std::optional<std::string> readDataFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<eng::Json> parseDataObject(const std::string& text, const std::string& file,
                                         std::string& error) {
  std::string parseError;
  std::optional<eng::Json> doc = eng::Json::parse(text, &parseError);
  if (!doc) {
    error = file + ": " + parseError;
    return std::nullopt;
  }
  if (!doc->isObject()) {
    error = file + ": expected an object at the top";
    return std::nullopt;
  }
  return doc;
}
