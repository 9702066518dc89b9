#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/routine.h"

namespace eng {

class Behaviour;
struct Time;

// Runs the timed routines of one engine. Each routine is owned by a behaviour; routines of a
// behaviour are chained so that deactivating its object stops them without a search.
class Scheduler {
 public:
  enum class Phase : uint8_t { Fixed, Update, EndOfFrame };

  explicit Scheduler(const Time& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineId start(Behaviour& owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(Behaviour& owner);
  bool isRunning(RoutineId id) const;
  size_t count() const { return live_; }

  // Resumes every routine whose wait has ended in this phase of the frame.
  void run(Phase phase);

  // Called by the awaitables of a suspending routine.
  static void recordWait(Routine::Handle h, const detail::Wait& wait);

 private:
  struct Entry {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    uint32_t generation = 1;
    uint32_t nextOfOwner = 0;  // chain of the owner's routines
    uint32_t prevOfOwner = 0;
    uint32_t nextFree = 0;
    bool inUse = false;
    bool listed = false;    // present in active_
    bool resuming = false;  // inside resume(); destruction is deferred until it returns
    bool stopRequested = false;
  };

  void resume(uint32_t index);
  void release(uint32_t index);
  bool ready(const Entry& e, Phase phase) const;

  const Time& time_;
  std::vector<Entry> entries_;  // entry 0 is unused so that 0 can mean "none"
  std::vector<uint32_t> active_;
  std::vector<uint32_t> pendingFree_;  // released during a pass; reusable after compaction
  uint32_t firstFree_ = 0;
  size_t live_ = 0;
  Phase phase_ = Phase::Update;
};

}  // namespace eng
