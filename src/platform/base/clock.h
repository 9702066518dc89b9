#pragma once
#include <optional>

namespace eng {

// A local calendar date and time of day.
struct DateTime {
  int year = 1970;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int hour = 0;       // 0..23
  int minute = 0;     // 0..59
  int second = 0;     // 0..59
  int dayOfYear = 1;  // 1..366
};

// The local date and time. Tests pin it with set() and release it with reset().
class Clock {
 public:
  static DateTime now();
  static void set(const DateTime& fixed);
  static void reset();
  // Builds a DateTime for a calendar date, filling in the day of the year.
  static DateTime make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace eng
