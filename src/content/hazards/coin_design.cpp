#include "content/hazards/coin_design.h"

#include <cmath>

#include "content/tuning_reader.h"
#include "core/saved_state.h"
#include "platform/base/json.h"

int loadCoinDesign(const std::string& path, CoinDesign& design) {
  const auto doc = TuningReader::open(path);
  if (!doc) return 1;
  TuningReader r{path, 0, ""};
  float value = float(design.coinValue);
  r.number(*doc, "coinValue", value, 0);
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
  r.number(detector, "behind", design.detectorBehind, 0);
  r.number(detector, "width", design.detectorWidth, 0);
  r.number(detector, "height", design.detectorHeight, 0);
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
