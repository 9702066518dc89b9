#include "content/cat/sensor_design.h"

#include "content/tuning_reader.h"

int loadSensorDesign(const std::string& path, SensorDesign& design) {
  const auto doc = TuningReader::open(path);
  if (!doc) return 1;
  TuningReader r{path, 0, ""};
  r.number(*doc, "offset", design.offset);
  r.number(*doc, "headRadius", design.headRadius, 0);
  const eng::Json& aux = (*doc)["auxFeetCollider"];
  r.within = "auxFeetCollider.";
  r.number(aux, "width", design.auxFeetCollider.x, 0);
  r.number(aux, "height", design.auxFeetCollider.y, 0);
  const eng::Json& ground = (*doc)["groundSensor"];
  r.within = "groundSensor.";
  r.number(ground, "x", design.groundSensorAt.x);
  r.number(ground, "y", design.groundSensorAt.y);
  r.number(ground, "width", design.groundSensorSize.x, 0);
  r.number(ground, "height", design.groundSensorSize.y, 0);
  return r.problems;
}
