#include "app/headless_run.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/report.h"

namespace {

std::string number(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    return std::to_string(static_cast<long long>(v));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", std::isfinite(v) ? v : 0.0);
  return buffer;
}

}  // namespace

int runHeadless(const AppOptions& options, eng::Engine& engine) {
  constexpr float kFrameTime = 1.0f / 60.0f;
  const long long frames = options.frames >= 0 ? options.frames : 600;
  engine.loadSceneNow(options.scene);
  const auto started = std::chrono::steady_clock::now();
  long long done = 0;
  while (done < frames && !engine.finished()) {
    engine.frame(kFrameTime);
    ++done;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  auto& fields = eng::RunReport::fields();
  fields["frames"] = double(done);
  fields["simSeconds"] = engine.time().time;
  fields["wallSeconds"] = wall;
  fields["scene"] = engine.activeScene();
  std::string json = "{";
  bool first = true;
  for (const auto& [key, value] : fields) {
    json += (first ? "\"" : ", \"") + key + "\": " + number(value);
    first = false;
  }
  json += "}";
  std::printf("%s\n", json.c_str());
  return 0;
}
