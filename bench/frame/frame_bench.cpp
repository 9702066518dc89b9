// Frame benchmark: runs a scene for N frames and prints nanoseconds per frame (median and 99th
// percentile), simulated frames per wall second and heap allocations per frame.
//   frame_bench                   the synthetic scene: 1,000 objects with a per-frame behaviour
//                                 and 1,000 routines that wait one frame at a time
//   frame_bench --scene K         one of the game's scenes, assembled and opened as the program
//                                 does, on a fresh data folder with first-run values, played by
//                                 the built-in player; for the run scene (1) also the objects
//                                 created and destroyed per recycled segment
//   frame_bench --frames N        frames to measure (default 3000)
//   frame_bench --idle            with --scene: nobody plays (the built-in player's planning
//                                 costs more than the engine; this shows the engine alone)
// Any other arguments go to Google Benchmark, which also times the synthetic frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "alloc_counter.h"
#include "content/game_setup.h"
#include "core/saved_state.h"
#include "platform/base/random.h"
#include "platform/engine/engine.h"
#include "world/level_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A per-frame behaviour with a little work, and a routine that waits one frame at a time.
class Spinner : public eng::Behaviour {
 public:
  float angle = 0;
  long ticks = 0;
  void onStart() override { start(tick()); }
  void onUpdate() override {
    angle += 90.0f * eng::Time::delta();
    object().setLocalRotation(angle);
  }
  eng::Routine tick() {
    while (true) {
      ++ticks;
      co_await eng::nextFrame();
    }
  }
};

void buildSynthetic(eng::Engine& engine, int objects) {
  engine.addScene({0, "bench", false, [objects](eng::Engine& e) {
                     eng::Object& root = e.create("root");
                     for (int i = 0; i < objects; ++i) {
                       eng::Object& o = e.create("spinner", &root);
                       o.setLocalPosition({float(i % 40), float(i / 40)});
                       o.add<Spinner>();
                     }
                   }});
  engine.loadSceneNow(0);
}

struct Figures {
  double medianNs = 0, p99Ns = 0, allocationsPerFrame = 0, framesPerWallSecond = 0;
};

// A fresh data folder for the stored settings, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frame-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

// Every object of the engine, active or not, by its handle's slot and generation (a new object
// in a reused slot has a new generation).
void collectObjects(const eng::Object& o, std::unordered_set<uint64_t>& out,
                    std::unordered_set<uint64_t>* coinCopies, bool inCoins) {
  const uint64_t id = (uint64_t(o.slot()) << 32) | o.generation();
  out.insert(id);
  inCoins = inCoins || o.name().rfind("Coins ", 0) == 0;
  if (inCoins && coinCopies) coinCopies->insert(id);
  for (const eng::Object* c : o.children()) collectObjects(*c, out, coinCopies, inCoins);
}

// Plays the run scene on and counts the objects created and destroyed per appended segment,
// and how many of the created ones are not part of a coin pattern copy.
void measureRecycling(eng::Engine& engine, int frames) {
  LevelController* level = LevelController::instance.get();
  if (!level) {
    std::printf("recycling: no segment streamer in the scene\n");
    return;
  }
  std::unordered_set<uint64_t> before, now, coins;
  for (const eng::Object* root : engine.roots()) collectObjects(*root, before, nullptr, false);
  const int appendedAtStart = level->segmentsAppended();
  long created = 0, destroyed = 0, createdOutsideCoins = 0;
  for (int i = 0; i < frames; ++i) {
    engine.frame(kFrame);
    now.clear();
    coins.clear();
    for (const eng::Object* root : engine.roots()) collectObjects(*root, now, &coins, false);
    for (uint64_t id : now)
      if (!before.count(id)) {
        ++created;
        if (!coins.count(id)) ++createdOutsideCoins;
      }
    for (uint64_t id : before)
      if (!now.count(id)) ++destroyed;
    before.swap(now);
  }
  const int recycles = level->segmentsAppended() - appendedAtStart;
  const double per = recycles > 0 ? 1.0 / recycles : 0;
  std::printf(
      "segments appended: %d\nobjects created/recycle: %.2f (outside coin patterns: %.2f)\n"
      "objects destroyed/recycle: %.2f\n",
      recycles, double(created) * per, double(createdOutsideCoins) * per, double(destroyed) * per);
}

Figures measure(eng::Engine& engine, int frames) {
  for (int i = 0; i < 120; ++i) engine.frame(kFrame);  // warm up pools and lists
  std::vector<double> ns;
  ns.reserve(size_t(frames));
  const uint64_t before = alloc_counter::count();
  const auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.frame(kFrame);
    ns.push_back(double(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0)
            .count()));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const uint64_t allocations = alloc_counter::count() - before;
  std::sort(ns.begin(), ns.end());
  Figures f;
  f.medianNs = ns[ns.size() / 2];
  f.p99Ns = ns[std::min(ns.size() - 1, ns.size() * 99 / 100)];
  f.allocationsPerFrame = double(allocations) / frames;
  f.framesPerWallSecond = wall > 0 ? frames / wall : 0;
  return f;
}

void BM_SyntheticFrame(benchmark::State& state) {
  eng::Engine engine;
  buildSynthetic(engine, 1000);
  for (int i = 0; i < 120; ++i) engine.frame(kFrame);
  const uint64_t before = alloc_counter::count();
  for (auto _ : state) engine.frame(kFrame);
  state.counters["allocs/frame"] =
      double(alloc_counter::count() - before) / double(state.iterations());
}
BENCHMARK(BM_SyntheticFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  bool idle = false;
  int scene = -1, frames = 3000;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc)
      scene = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--idle") == 0)
      idle = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
      frames = std::max(1, std::atoi(argv[++i]));
    else
      rest.push_back(argv[i]);
  }
  eng::Random::seed(1);
  // The game's scenes read stored settings: open a fresh data folder with first-run values,
  // as the program does on a first start.
  ScratchFolder data;
  if (scene >= 0 && (data.path.empty() || !SavedState::Open(data.path))) {
    std::fprintf(stderr, "frame_bench: cannot open a data folder\n");
    return 1;
  }
  {
    eng::Engine engine;
    if (scene < 0) {
      buildSynthetic(engine, 1000);
    } else {
      GameSetup setup;
      setup.dataDir = data.path;
      setup.headless = true;
      setup.soundDevice = false;
      setup.autoplay = !idle;
      // A ghost cat: a death would end the run in the home menu and the figures would be the menu's.
      setup.ghost = true;
      if (!setupGame(engine, setup)) return 1;
      engine.loadSceneNow(scene);
    }
    const Figures f = measure(engine, frames);
    std::printf(
        "scene: %s, frames: %d, behaviours: %zu, routines: %zu\n",
        scene < 0 ? "synthetic (1000 behaviours, 1000 routines)" : std::to_string(scene).c_str(),
        frames, engine.runningBehaviours(), engine.scheduler().count());
    std::printf(
        "ns/frame median: %.0f\nns/frame p99: %.0f\nsimulated frames/wall second: %.0f\n"
        "heap allocations/frame: %.3f\n",
        f.medianNs, f.p99Ns, f.framesPerWallSecond, f.allocationsPerFrame);
    if (scene == 1) measureRecycling(engine, frames);
  }
  if (scene >= 0) SavedState::Close();
  if (scene < 0) {
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  return 0;
}
