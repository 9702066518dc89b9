#include "content/world/world_data.h"

#include <cmath>
#include <cstdlib>

#include "content/data_file.h"
#include "platform/base/json.h"

namespace {

// Reads values out of one JSON document, keeping the key path for the first error it meets.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void fail(const std::string& key, const std::string& what) {
    if (ok()) error_ = file_ + ": " + key + ": " + what;
  }

  const eng::Json& member(const eng::Json& object, const std::string& key, const std::string& path,
                          bool required = true) {
    if (!object.has(key) && required) fail(join(path, key), "missing");
    return object[key];
  }

  float number(const eng::Json& object, const std::string& key, const std::string& path,
               float fallback, bool required = false) {
    const eng::Json& v = member(object, key, path, required);
    if (v.isNull()) return fallback;
    if (!v.isNumber() || !std::isfinite(v.asNumber())) {
      fail(join(path, key), "expected a number");
      return fallback;
    }
    return float(v.asNumber());
  }

  std::string text(const eng::Json& object, const std::string& key, const std::string& path,
                   bool required = true) {
    const eng::Json& v = member(object, key, path, required);
    if (v.isNull()) return {};
    if (!v.isString() || v.asString().empty()) fail(join(path, key), "expected a name");
    return v.asString();
  }

  const eng::Json::Array& array(const eng::Json& object, const std::string& key,
                                const std::string& path, bool required = true) {
    const eng::Json& v = member(object, key, path, required);
    if (!v.isNull() && !v.isArray()) fail(join(path, key), "expected a list");
    return v.asArray();
  }

  // "#rrggbb" or "#rrggbbaa".
  eng::Color color(const eng::Json& v, const std::string& key) {
    const std::string& s = v.asString();
    const bool shaped = v.isString() && (s.size() == 7 || s.size() == 9) && s[0] == '#';
    char* end = nullptr;
    const unsigned long bits = shaped ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
    if (!shaped || !end || *end != '\0') {
      fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return {};
    }
    const unsigned long rgba = s.size() == 7 ? (bits << 8) | 0xff : bits;
    auto channel = [&](int shift) { return float((rgba >> shift) & 0xff) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
  }

  std::vector<eng::Color> colors(const eng::Json& object, const std::string& key,
                                 const std::string& path, size_t count) {
    std::vector<eng::Color> out;
    const auto& list = array(object, key, path);
    if (ok() && list.size() != count)
      fail(join(path, key), "expected " + std::to_string(count) + " colours, one per level");
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back(color(list[i], index(join(path, key), i)));
    return out;
  }

  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
  static std::string index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
  }

 private:
  std::string file_;
  std::string error_;
};

bool kindOf(const std::string& name, PieceKind& kind) {
  static const std::pair<const char*, PieceKind> kinds[] = {
      {"obstacle", PieceKind::Obstacle}, {"overhead", PieceKind::Overhead},
      {"pot", PieceKind::Pot},           {"climb", PieceKind::Climb},
      {"window", PieceKind::Window},     {"paws", PieceKind::Paws},
      {"eyes", PieceKind::Eyes},         {"decor", PieceKind::Decor}};
  for (const auto& [n, k] : kinds)
    if (name == n) {
      kind = k;
      return true;
    }
  return false;
}

SegmentLayout readSegment(Reader& r, const eng::Json& json, const std::string& path,
                          const std::vector<CoinPattern>& patterns) {
  SegmentLayout s;
  s.name = r.text(json, "name", path);
  const eng::Json& spawn = json["isSuitableForSpawn"];
  if (!spawn.isNull() && !spawn.isBool())
    r.fail(path + ".isSuitableForSpawn", "expected true or false");
  s.isSuitableForSpawn = spawn.asBool(true);

  // Coin patterns by name; without a list the segment may carry every pattern.
  const auto& coins = r.array(json, "coins", path, false);
  for (size_t i = 0; i < coins.size(); ++i) {
    const std::string key = Reader::index(path + ".coins", i);
    int found = -1;
    for (size_t p = 0; p < patterns.size(); ++p)
      if (patterns[p].name == coins[i].asString()) found = int(p);
    if (found < 0)
      r.fail(key, "no coin pattern of that name");
    else
      s.coinPatterns.push_back(found);
  }
  if (coins.empty())
    for (size_t p = 0; p < patterns.size(); ++p) s.coinPatterns.push_back(int(p));

  const auto& pieces = r.array(json, "pieces", path, false);
  for (size_t i = 0; i < pieces.size() && r.ok(); ++i) {
    const std::string key = Reader::index(path + ".pieces", i);
    SegmentPiece piece;
    if (!kindOf(r.text(pieces[i], "kind", key), piece.kind) && r.ok())
      r.fail(key + ".kind", "expected obstacle, overhead, pot, climb, window, paws, eyes or decor");
    const eng::Json& art = pieces[i]["art"];
    if (art.isString() && !art.asString().empty())
      piece.sprites.push_back(art.asString());
    else if (art.isArray() && !art.asArray().empty())
      for (const eng::Json& a : art.asArray()) piece.sprites.push_back(a.asString());
    else
      r.fail(key + ".art", "expected an art name or a list of them");
    for (size_t a = 0; a < piece.sprites.size(); ++a)
      if (piece.sprites[a].empty()) r.fail(Reader::index(key + ".art", a), "expected an art name");
    piece.x = r.number(pieces[i], "x", key, 0, true);
    piece.y = r.number(pieces[i], "y", key, 0);
    piece.scale = r.number(pieces[i], "scale", key, 1);
    if (r.ok() && piece.scale <= 0) r.fail(key + ".scale", "must be more than 0");
    s.pieces.push_back(std::move(piece));
  }
  return s;
}

}  // namespace

std::optional<WorldData> parseWorldData(const std::string& text, const std::string& file,
                                        std::string& error) {
  const std::optional<eng::Json> doc = parseDataObject(text, file, error);
  if (!doc) return std::nullopt;
  Reader r(file);
  WorldData w;
  const eng::Json& root = *doc;

  const eng::Json& streamer = r.member(root, "streamer", "");
  w.speed = r.number(streamer, "speed", "streamer", w.speed, true);
  w.accelerationFactor =
      r.number(streamer, "accelerationFactor", "streamer", w.accelerationFactor, true);
  const float length = r.number(streamer, "levelLenght", "streamer", float(w.levelLenght), true);
  if (r.ok() && (length < 0 || length != std::floor(length)))
    r.fail("streamer.levelLenght", "expected a whole number of segments, 0 or more");
  w.levelLenght = int(length);
  w.initialOffset = r.number(streamer, "initialOffset", "streamer", w.initialOffset, true);
  w.triggerX = r.number(streamer, "triggerX", "streamer", w.triggerX, true);

  const eng::Json& layout = r.member(root, "layout", "");
  w.segmentLength = r.number(layout, "segmentLength", "layout", w.segmentLength, true);
  w.groundTop = r.number(layout, "groundTop", "layout", w.groundTop, true);
  w.ceiling = r.number(layout, "ceiling", "layout", w.ceiling);
  if (r.ok() && w.segmentLength <= 0) r.fail("layout.segmentLength", "must be more than 0");

  const eng::Json& scenery = r.member(root, "scenery", "");
  w.colorSmoothing = r.number(scenery, "colorSmoothing", "scenery", w.colorSmoothing);
  w.windowSlide = r.number(scenery, "windowSlide", "scenery", w.windowSlide);
  w.windowSlideSeconds = r.number(scenery, "windowSlideSeconds", "scenery", w.windowSlideSeconds);
  w.pawReach = r.number(scenery, "pawReach", "scenery", w.pawReach);
  w.pawForce = r.number(scenery, "pawForce", "scenery", w.pawForce);
  w.eyeTurn = r.number(scenery, "eyeTurn", "scenery", w.eyeTurn);

  const auto& patterns = r.array(root, "coinPatterns", "");
  for (size_t i = 0; i < patterns.size() && r.ok(); ++i) {
    const std::string key = Reader::index("coinPatterns", i);
    CoinPattern p;
    p.name = r.text(patterns[i], "name", key);
    const auto& coins = r.array(patterns[i], "coins", key);
    if (r.ok() && coins.empty()) r.fail(key + ".coins", "a pattern needs at least one coin");
    for (size_t c = 0; c < coins.size(); ++c) {
      const auto& xy = coins[c].asArray();
      if (xy.size() != 2 || !xy[0].isNumber() || !xy[1].isNumber())
        r.fail(Reader::index(key + ".coins", c), "expected [x, y]");
      else
        p.coins.push_back({float(xy[0].asNumber()), float(xy[1].asNumber())});
    }
    w.coinPatterns.push_back(std::move(p));
  }

  const auto& levels = r.array(root, "levels", "");
  if (r.ok() && (levels.empty() || levels.size() > 3))
    r.fail("levels", "expected one to three levels");
  w.stageColors = r.colors(scenery, "stageColors", "scenery", levels.size());
  for (size_t i = 0; i < levels.size() && r.ok(); ++i) {
    const std::string key = Reader::index("levels", i);
    LevelLayout level;
    level.name = r.text(levels[i], "name", key);
    level.drawOrder = int(i);
    level.ground = r.text(levels[i], "ground", key);
    level.background = r.text(levels[i], "background", key);
    level.backgroundColors = r.colors(levels[i], "backgroundColors", key, levels.size());
    level.windowView = r.text(levels[i], "windowView", key);
    level.windowWall = r.text(levels[i], "windowWall", key, false);
    level.windowGlass = r.number(levels[i], "windowGlass", key, level.windowGlass);
    if (r.ok() && (level.windowGlass <= 0 || level.windowGlass > 1))
      r.fail(key + ".windowGlass", "must be more than 0 and at most 1");
    level.paw = r.text(levels[i], "paw", key);
    level.eye = r.text(levels[i], "eye", key);
    level.potShard = r.text(levels[i], "potShard", key);
    const auto& eyes = r.array(levels[i], "eyeOffsets", key);
    for (size_t e = 0; e < eyes.size(); ++e) {
      const auto& xy = eyes[e].asArray();
      if (xy.size() != 2 || !xy[0].isNumber() || !xy[1].isNumber())
        r.fail(Reader::index(key + ".eyeOffsets", e), "expected [x, y]");
      else
        level.eyeOffsets.push_back({float(xy[0].asNumber()), float(xy[1].asNumber())});
    }
    level.eyeScale = r.number(levels[i], "eyeScale", key, 1);
    level.transition =
        readSegment(r, r.member(levels[i], "transition", key), key + ".transition", w.coinPatterns);
    const auto& variants = r.array(levels[i], "variants", key);
    for (size_t v = 0; v < variants.size() && r.ok(); ++v)
      level.variants.push_back(
          readSegment(r, variants[v], Reader::index(key + ".variants", v), w.coinPatterns));
    // The streamer keeps three segments in play and draws a free variant of the level for the
    // fourth, so every level needs four variants, and all levels as many as the first.
    if (r.ok() && level.variants.size() < 4)
      r.fail(key + ".variants", "a level needs at least 4 variants");
    if (r.ok() && i > 0 && level.variants.size() != w.levels[0].variants.size())
      r.fail(key + ".variants", "every level needs as many variants as the first (" +
                                    std::to_string(w.levels[0].variants.size()) + ")");
    w.levels.push_back(std::move(level));
  }
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return w;
}

std::optional<WorldData> loadWorldData(const std::string& path, std::string& error) {
  const std::optional<std::string> text = readDataFile(path, error);
  if (!text) return std::nullopt;
  return parseWorldData(*text, path, error);
}
