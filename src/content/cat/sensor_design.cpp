#include "content/cat/sensor_design.h"

#include <cmath>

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
  void number(const eng::Json& doc, const std::string& key, float& value, bool positive) {
    const eng::Json& v = doc[key];
    if (!v.isNumber() || !std::isfinite(v.asNumber())) return problem(key, "not a number");
    if (positive && v.asNumber() <= 0) return problem(key, "must be above 0");
    value = float(v.asNumber());
  }
};

}  // namespace

int loadSensorDesign(const std::string& path, SensorDesign& design) {
  std::string error;
  const auto doc = eng::Json::load(path, &error);
  if (!doc || !doc->isObject()) {
    eng::Log::warning(path + ": " + (doc ? std::string("not a JSON object") : error) +
                      "; the built-in values are kept");
    return 1;
  }
  Reader r{path, 0, ""};
  r.number(*doc, "offset", design.offset, false);
  r.number(*doc, "headRadius", design.headRadius, true);
  const eng::Json& aux = (*doc)["auxFeetCollider"];
  r.within = "auxFeetCollider.";
  r.number(aux, "width", design.auxFeetCollider.x, true);
  r.number(aux, "height", design.auxFeetCollider.y, true);
  const eng::Json& ground = (*doc)["groundSensor"];
  r.within = "groundSensor.";
  r.number(ground, "x", design.groundSensorAt.x, false);
  r.number(ground, "y", design.groundSensorAt.y, false);
  r.number(ground, "width", design.groundSensorSize.x, true);
  r.number(ground, "height", design.groundSensorSize.y, true);
  return r.problems;
}
