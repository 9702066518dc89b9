#pragma once
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/base/json.h"
#include "platform/base/log.h"

// Reads designer values into fields that already hold working built-in values: a bad or missing
// value writes one log line naming the file and key, and the built-in value stays.
struct TuningReader {
  const std::string& file;
  int problems = 0;
  std::string within;  // the enclosing key of the values being read ("groundSensor."), for logs

  void problem(const std::string& key, const std::string& what) {
    eng::Log::warning(file + ": " + within + key + ": " + what + "; the built-in value is kept");
    ++problems;
  }
  // A finite number above `above`.
  void number(const eng::Json& doc, const std::string& key, float& value,
              float above = -std::numeric_limits<float>::infinity()) {
    const eng::Json& v = doc[key];
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return problem(key, "not a number");
    if (v.asNumber() <= above) return problem(key, "must be above " + std::to_string(above));
    value = float(v.asNumber());
  }

  // The file's top object, or nothing (with one log line) when it cannot be read or parsed.
  static std::optional<eng::Json> open(const std::string& path) {
    std::string error;
    std::optional<eng::Json> doc = eng::Json::load(path, &error);
    if (!doc || !doc->isObject()) {
      eng::Log::warning(path + ": " + (doc ? std::string("not a JSON object") : error) +
                        "; the built-in values are kept");
      return std::nullopt;
    }
    return doc;
  }
};
