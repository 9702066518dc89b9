#include "content/hazards/coin_design.h"

#include <cmath>

#include "core/saved_state.h"
#include "platform/base/json.h"
#include "platform/base/log.h"

namespace {

struct Reader {
  const std::string& file;
  int problems = 0;
  std::string within;  // the enclosing key of the values being read, for the log lines
  void problem(const std::string& key, const std::string& what) {
    eng::Log::warning(file + ": " + within + key + ": " + what + "; the built-in value is kept");
    ++problems;
  }
  // A finite number above `above`.
  void number(const eng::Json& doc, const std::string& key, float& value, float above = 0) {
    const eng::Json& v = doc[key];
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return problem(key, "not a number");
    if (v.asNumber() <= above) return problem(key, "must be above " + std::to_string(above));
    value = float(v.asNumber());
  }
};

}  // namespace

int loadCoinDesign(const std::string& path, CoinDesign& design) {
  std::string error;
  const auto doc = eng::Json::load(path, &error);
  if (!doc || !doc->isObject()) {
    eng::Log::warning(path + ": " + (doc ? std::string("not a JSON object") : error) +
                      "; the built-in values are kept");
    return 1;
  }
  Reader r{path, 0, ""};
  float value = float(design.coinValue);
  r.number(*doc, "coinValue", value);
  if (value != std::floor(value))
    r.problem("coinValue", "not a whole number");
  else
    design.coinValue = int(value);
  r.number(*doc, "speed", design.speed, -1e-9f);
  r.number(*doc, "acceleration", design.acceleration, -1e-9f);
  const eng::Json& sizes = (*doc)["magnetSizes"];
  std::vector<float> read;
  for (size_t i = 0; sizes.isArray() && i < sizes.asArray().size(); ++i) {
    const eng::Json& e = sizes.asArray()[i];
    if (!e.isNumber() || !(e.asNumber() > 0)) break;
    read.push_back(float(e.asNumber()));
  }
  if (!sizes.isArray() || read.empty() || read.size() != sizes.asArray().size())
    r.problem("magnetSizes", "not a list of radii above 0");
  else
    design.magnetSizes = read;
  const eng::Json& detector = (*doc)["missedCoinDetector"];
  r.within = "missedCoinDetector.";
  r.number(detector, "behind", design.detectorBehind);
  r.number(detector, "width", design.detectorWidth);
  r.number(detector, "height", design.detectorHeight);
  return r.problems;
}

const CoinDesign& coinDesign() {
  static const CoinDesign design = [] {
    CoinDesign d;
    loadCoinDesign(SavedState::ShippedDataFolder() + "/hazards/coins.json", d);
    return d;
  }();
  return design;
}
