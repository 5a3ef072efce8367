#pragma once
// Counts the heap allocations the benchmark program makes, through its own operator new: a
// benchmark reads the count before and after the work it measures.
#include <cstdint>

namespace kp::bench {

// Allocations made so far on any thread.
std::uint64_t allocations();
// Whether the count sees an allocation; a benchmark that reports the count checks it first.
bool allocationsCounted();

}  // namespace kp::bench
