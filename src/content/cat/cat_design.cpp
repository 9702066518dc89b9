#include "content/cat/cat_design.h"

#include <cmath>

#include "core/stored_keys.h"
#include "platform/base/json.h"
#include "platform/base/log.h"

namespace {

// Collects problems as "file: key: what" lines.
struct Problems {
  std::string file;
  int count = 0;
  void add(const std::string& key, const std::string& what) {
    eng::Log::warning(file + ": " + key + ": " + what + "; the built-in value is kept");
    ++count;
  }
};

bool open(const std::string& path, Problems& problems, eng::Json& out) {
  problems.file = path;
  std::string error;
  auto doc = eng::Json::load(path, &error);
  if (!doc || !doc->isObject()) {
    eng::Log::warning(path + ": " + (doc ? std::string("not a JSON object") : error) +
                      "; the built-in values are kept");
    ++problems.count;
    return false;
  }
  out = *doc;
  return true;
}

void readNumber(const eng::Json& doc, const char* key, float& value, Problems& problems, bool positive) {
  if (!doc.has(key)) return problems.add(key, "missing");
  const eng::Json& v = doc[key];
  if (!v.isNumber() || !std::isfinite(v.asNumber())) return problems.add(key, "not a number");
  if (positive && v.asNumber() <= 0) return problems.add(key, "must be above 0");
  value = float(v.asNumber());
}

bool parseRarity(const std::string& text, Rarity& out) {
  static const char* names[] = {"common", "rare", "epic", "legendary"};
  for (int i = 0; i < 4; ++i)
    if (text == names[i]) {
      out = Rarity(i);
      return true;
    }
  return false;
}

void loadSteering(const std::string& folder, CatDesign::Steering& s, Problems& p) {
  eng::Json doc;
  if (!open(folder + "/player_input.json", p, doc)) return;
  readNumber(doc, "gravityFeet", s.gravityFeet, p, true);
  readNumber(doc, "gravityMultiplierForcedDescent", s.gravityMultiplierForcedDescent, p, true);
  readNumber(doc, "maxSquish", s.maxSquish, p, true);
  readNumber(doc, "minSquish", s.minSquish, p, true);
  readNumber(doc, "headSmoothing", s.headSmoothing, p, true);
  readNumber(doc, "jumpSmoothing", s.jumpSmoothing, p, true);
  readNumber(doc, "jumpMargin", s.jumpMargin, p, true);
  readNumber(doc, "topMargin", s.topMargin, p, false);
  readNumber(doc, "groundCastRadius", s.groundCastRadius, p, true);
  readNumber(doc, "climbSpeed", s.climbSpeed, p, false);
  if (s.minSquish > s.maxSquish) {
    p.add("minSquish", "is above maxSquish");
    s.minSquish = CatDesign::Steering{}.minSquish;
    s.maxSquish = CatDesign::Steering{}.maxSquish;
  }
}

void loadPositions(const std::string& folder, std::vector<eng::Vec2>& out, Problems& p) {
  eng::Json doc;
  if (!open(folder + "/start_positions.json", p, doc)) return;
  const eng::Json& list = doc["positions"];
  if (!list.isArray() || list.asArray().empty()) return p.add("positions", "not a list of points");
  std::vector<eng::Vec2> read;
  for (size_t i = 0; i < list.asArray().size(); ++i) {
    const eng::Json& e = list.asArray()[i];
    if (!e.isArray() || e.asArray().size() != 2 || !e.asArray()[0].isNumber() || !e.asArray()[1].isNumber())
      return p.add("positions[" + std::to_string(i) + "]", "not a point [x, y]");
    read.push_back({float(e.asArray()[0].asNumber()), float(e.asArray()[1].asNumber())});
  }
  out = std::move(read);
}

void loadSkins(const std::string& folder, std::vector<CatDesign::Skin>& out, Problems& p) {
  eng::Json doc;
  if (!open(folder + "/skins.json", p, doc)) return;
  const eng::Json& list = doc["colors"];
  if (!list.isArray() || list.asArray().empty()) return p.add("colors", "not a list of colours");
  if (list.asArray().size() > size_t(StoredKeys::kSkins))
    return p.add("colors", "more than " + std::to_string(StoredKeys::kSkins) + " skins");
  std::vector<CatDesign::Skin> read;
  for (size_t i = 0; i < list.asArray().size(); ++i) {
    const eng::Json& e = list.asArray()[i];
    CatDesign::Skin skin;
    skin.name = e["name"].isString() ? e["name"].asString() : "";
    if (!e["rgb"].isString() || !parseColor(e["rgb"].asString(), skin.color))
      return p.add("colors[" + std::to_string(i) + "].rgb", "not a colour \"#rrggbb\"");
    read.push_back(skin);
  }
  out = std::move(read);
}

void loadAccessories(const std::string& folder, std::vector<CatDesign::Accessory>& out, Problems& p) {
  eng::Json doc;
  if (!open(folder + "/accessories.json", p, doc)) return;
  const eng::Json& list = doc["accessories"];
  if (!list.isArray()) return p.add("accessories", "not a list");
  if (list.asArray().size() > size_t(StoredKeys::kAccessories))
    return p.add("accessories", "more than " + std::to_string(StoredKeys::kAccessories) + " entries");
  std::vector<CatDesign::Accessory> read;
  for (size_t i = 0; i < list.asArray().size(); ++i) {
    const eng::Json& e = list.asArray()[i];
    const std::string at = "accessories[" + std::to_string(i) + "]";
    CatDesign::Accessory a;
    if (!e["name"].isString()) return p.add(at + ".name", "missing");
    if (!e["art"].isString()) return p.add(at + ".art", "missing");
    if (!e["point"].isString()) return p.add(at + ".point", "missing");
    if (!e["order"].isNumber()) return p.add(at + ".order", "not a number");
    if (!e["rarity"].isString() || !parseRarity(e["rarity"].asString(), a.rarity))
      return p.add(at + ".rarity", "not one of common, rare, epic, legendary");
    a.name = e["name"].asString();
    a.art = e["art"].asString();
    a.point = e["point"].asString();
    a.order = int(e["order"].asNumber());
    read.push_back(a);
  }
  out = std::move(read);
}

}  // namespace

bool parseColor(const std::string& text, eng::Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  int v[3];
  for (int c = 0; c < 3; ++c) {
    int n = 0;
    for (int k = 0; k < 2; ++k) {
      const char ch = text[size_t(1 + c * 2 + k)];
      const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return false;
      n = n * 16 + d;
    }
    v[c] = n;
  }
  out = {float(v[0]) / 255.0f, float(v[1]) / 255.0f, float(v[2]) / 255.0f, 1};
  return true;
}

int loadCatDesign(const std::string& folder, CatDesign& design) {
  Problems problems;
  loadSteering(folder, design.steering, problems);
  loadPositions(folder, design.positions, problems);
  loadSkins(folder, design.skins, problems);
  loadAccessories(folder, design.accessories, problems);
  return problems.count;
}
