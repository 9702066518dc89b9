#include "platform/engine/handle.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
  Live* target = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// Slot 0 is never handed out, so a zeroed handle never resolves.
std::vector<Slot>& slots() {
  static std::vector<Slot> table(1);
  return table;
}
uint32_t firstFree = 0;

}  // namespace

Live::Live() {
  auto& table = slots();
  if (firstFree != 0) {
    slot_ = firstFree;
    firstFree = table[slot_].nextFree;
  } else {
    slot_ = static_cast<uint32_t>(table.size());
    table.emplace_back();
  }
  Slot& s = table[slot_];
  s.target = this;
  generation_ = s.generation;
}

Live::~Live() {
  Slot& s = slots()[slot_];
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;
  s.nextFree = firstFree;
  firstFree = slot_;
}

Live* Live::resolve(uint32_t slot, uint32_t generation) {
  const auto& table = slots();
  if (slot >= table.size()) return nullptr;
  const Slot& s = table[slot];
  return s.generation == generation ? s.target : nullptr;
}

}  // namespace eng
