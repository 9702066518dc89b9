#pragma once
#include <string>

#include "platform/base/math.h"

// The designers' values for the cat's contact sensors, read from data/cat/sensors.json.
struct SensorDesign {
  float offset = 0.8f;
  float headRadius = 0.5f;
  eng::Vec2 auxFeetCollider{0.9f, 0.6f};
  eng::Vec2 groundSensorAt{0.6f, 0.05f};
  eng::Vec2 groundSensorSize{0.2f, 0.3f};
};

// Reads the file; a missing file or a bad value is logged with the file and key and leaves the
// built-in value. Returns the number of such problems.
int loadSensorDesign(const std::string& path, SensorDesign& design);
