#pragma once
#include <initializer_list>
#include <vector>

namespace eng {

// A curve through keys (time, value) with a slope on each side of every key, evaluated with
// cubic Hermite pieces. Times before the first key and after the last give the end values.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inSlope = 0;
    float outSlope = 0;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  // Eases out of (t0, v0) and into (t1, v1) (flat slopes at both ends).
  static Curve easeInOut(float t0, float v0, float t1, float v1);
  static Curve constant(float value);

  void addKey(Key key);
  const std::vector<Key>& keys() const { return keys_; }
  float evaluate(float time) const;
  float operator()(float time) const { return evaluate(time); }

 private:
  std::vector<Key> keys_;  // sorted by time
};

}  // namespace eng
