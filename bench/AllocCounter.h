#pragma once

#include <cstdint>

namespace zorbin::bench {

// Heap allocations made by this process so far (counted by the replaced global operator
// new of the benchmark binary).
uint64_t AllocCount();

}  // namespace zorbin::bench
