#pragma once

#include <cstdint>

namespace zorbin::bench {

// Heap allocations made by this process so far (counted by the replaced global operator
// new of the benchmark binary).
uint64_t AllocCount();

// While on, every allocation writes its call stack to stderr: for finding what allocates in a
// loop that should not.
void TraceAllocations(bool on);

}  // namespace zorbin::bench
