#pragma once
#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// The debug log. Lines are plain text; secrets and decrypted values never go into it. By default
// lines at Info and above go to standard error; a sink replaces that (tests capture lines).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void debug(std::string_view line) { write(LogLevel::Debug, line); }
  static void info(std::string_view line) { write(LogLevel::Info, line); }
  static void warning(std::string_view line) { write(LogLevel::Warning, line); }
  static void error(std::string_view line) { write(LogLevel::Error, line); }
  static void write(LogLevel level, std::string_view line);

  static void setLevel(LogLevel minimum);
  static LogLevel level();
  // Replaces the output; an empty sink restores standard error. Returns the previous sink.
  static Sink setSink(Sink sink);
};

const char* toString(LogLevel level);

}  // namespace eng
