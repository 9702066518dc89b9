#include "content/hazards/hazard_data.h"

#include <cmath>
#include <sstream>

#include "content/data_file.h"
#include "platform/base/json.h"

namespace {

// Reads values out of the document, keeping the key path of the first error it meets.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& key, const std::string& what) {
    if (ok()) error_ = file_ + ": " + key + ": " + what;
  }

  const eng::Json& section(const eng::Json& root, const std::string& key) {
    const eng::Json& v = root[key];
    if (!v.isObject()) fail(key, v.isNull() ? "missing" : "expected an object");
    return v;
  }

  // A required number within [low, high].
  float number(const eng::Json& object, const std::string& path, const std::string& key, float low,
               float high) {
    const eng::Json& v = object[key];
    const std::string where = path.empty() ? key : path + "." + key;
    if (v.isNull()) {
      fail(where, "missing");
      return low;
    }
    if (!v.isNumber() || !std::isfinite(v.asNumber())) {
      fail(where, "expected a number");
      return low;
    }
    const double x = v.asNumber();
    if (x < low || x > high) {
      fail(where, "must be from " + text(low) + " to " + text(high));
      return low;
    }
    return float(x);
  }

  eng::Vec2 pair(const eng::Json& object, const std::string& path, const std::string& key) {
    const auto& xy = object[key].asArray();
    const std::string where = path + "." + key;
    if (xy.size() != 2 || !xy[0].isNumber() || !xy[1].isNumber() || !(xy[0].asNumber() > 0) ||
        !(xy[1].asNumber() > 0) || !std::isfinite(xy[0].asNumber()) ||
        !std::isfinite(xy[1].asNumber())) {
      fail(where, "expected [width, height], both more than 0");
      return {1, 1};
    }
    return {float(xy[0].asNumber()), float(xy[1].asNumber())};
  }

  SpawnerData spawner(const eng::Json& object, const std::string& path, float viewHalfHeight) {
    SpawnerData s;
    s.spawnRateMax = number(object, path, "spawnRateMax", 0, 600);
    s.spawnChance = number(object, path, "spawnChance", 0, 100);
    s.spawnChanceNyan = number(object, path, "spawnChanceNyan", 0, 100);
    s.lowest = number(object, path, "lowest", -viewHalfHeight, viewHalfHeight);
    s.highest = number(object, path, "highest", -viewHalfHeight, viewHalfHeight);
    const float pool = number(object, path, "poolSize", 0, 32);
    if (ok() && pool != std::floor(pool)) fail(path + ".poolSize", "expected a whole number");
    s.poolSize = int(pool);
    return s;
  }

  // "looks": {"plain": [frames], "<flag>": [frames], ...}; every named flag is required.
  std::vector<HazardLook> looks(const eng::Json& object, const std::string& path,
                                std::initializer_list<const char*> flags) {
    std::vector<HazardLook> out;
    const eng::Json& all = object["looks"];
    if (!all.isObject()) {
      fail(path + ".looks", all.isNull() ? "missing" : "expected an object of frame lists");
      return out;
    }
    for (const char* flag : flags) {
      const std::string name = *flag ? flag : "plain";
      const std::string where = path + ".looks." + name;
      const eng::Json& frames = all[name];
      if (!frames.isArray() || frames.asArray().empty()) {
        fail(where, "expected a list of art names");
        continue;
      }
      HazardLook look{flag, {}};
      for (const eng::Json& f : frames.asArray()) {
        if (!f.isString() || f.asString().empty()) fail(where, "expected art names");
        look.frames.push_back(f.asString());
      }
      out.push_back(std::move(look));
    }
    return out;
  }

 private:
  static std::string text(float x) {
    std::ostringstream s;
    s << x;
    return s.str();
  }
  std::string file_;
  std::string error_;
};

}  // namespace

std::optional<HazardData> parseHazardData(const std::string& text, const std::string& file,
                                          std::string& error) {
  const std::optional<eng::Json> doc = parseDataObject(text, file, error);
  if (!doc) return std::nullopt;
  constexpr float kViewHalfHeight = 5.4f;
  Reader r(file);
  HazardData d;
  const eng::Json& root = *doc;
  d.spawnX = r.number(root, "", "spawnX", 0, 100);

  const eng::Json& bird = r.section(root, "bird");
  BirdData& b = d.bird;
  if (r.ok()) {
    b.spawner = r.spawner(bird, "bird", kViewHalfHeight);
    b.speed = r.number(bird, "bird", "speed", -50, 50);
    b.radius = r.number(bird, "bird", "radius", 0.05f, 2);
    b.frameRate = r.number(bird, "bird", "frameRate", 0.5f, 60);
    b.looks = r.looks(bird, "bird", {"", "Scifi", "Pirate"});
  }

  const eng::Json& dog = r.section(root, "dog");
  DogData& g = d.dog;
  if (r.ok()) {
    g.spawner = r.spawner(dog, "dog", kViewHalfHeight);
    g.speed = r.number(dog, "dog", "speed", -50, 50);
    g.jumpForce = r.number(dog, "dog", "jumpForce", 0, 50);
    g.gravityScale = r.number(dog, "dog", "gravityScale", 0.1f, 20);
    g.raycastLengthGround = r.number(dog, "dog", "raycastLengthGround", 0.01f, 5);
    g.boxCastsize = r.pair(dog, "dog", "boxCastsize");
    g.boxCastLength = r.number(dog, "dog", "boxCastLength", 0, 20);
    g.size = r.pair(dog, "dog", "size");
    g.frameRate = r.number(dog, "dog", "frameRate", 0.5f, 60);
    g.looks = r.looks(dog, "dog", {"", "Scifi"});
  }
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return d;
}

std::optional<HazardData> loadHazardData(const std::string& path, std::string& error) {
  const std::optional<std::string> text = readDataFile(path, error);
  if (!text) return std::nullopt;
  return parseHazardData(*text, path, error);
}
