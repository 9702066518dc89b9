#pragma once
#include <cstdint>

// Counts heap allocations made through the global operator new of a benchmark executable that
// links sp_bench_alloc.
namespace alloc_counter {
uint64_t count();
}  // namespace alloc_counter
