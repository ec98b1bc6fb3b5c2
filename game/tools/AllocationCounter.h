#pragma once

#include <atomic>
#include <cstdint>

namespace zorbin {

// Counts the program's allocations for the developer overlay. The counting hook (a replaced
// global operator new) lives in the executable, so the libraries and tests run uncounted and
// the overlay says so.
class AllocationCounter final {
public:
    static void Count() { _count.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t Total() { return _count.load(std::memory_order_relaxed); }
    static void MarkInstalled() { _installed.store(true, std::memory_order_relaxed); }
    static bool Installed() { return _installed.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> _count{0};
    static inline std::atomic<bool> _installed{false};
};

}  // namespace zorbin
