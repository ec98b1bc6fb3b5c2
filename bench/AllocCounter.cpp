/*
 * Replaces the global operator new and delete of the binary it is linked into, so that heap
 * requests made through new are counted. The operators funnel into CountedAlloc or
 * CountedAlignedAlloc, which raise one atomic counter and then call malloc or posix_memalign. Both
 * kinds of memory are released with free, so the delete forms need no distinction. Direct calls to
 * malloc are not counted.
 */
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<uint64_t> gAllocs{0};
std::atomic<bool> gTrace{false};
// Stops recursion: an operator new reached from inside Trace on the same thread returns early
// instead of tracing itself. Being per thread, it does not silence other threads.
thread_local bool tInTrace = false;

// A stack per allocation on stderr, raw (backtrace_symbols_fd does not allocate); resolve
// the offsets with addr2line -f -C -e <binary>.
void Trace() {
    if (!gTrace.load(std::memory_order_relaxed) || tInTrace) return;
    tInTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kSep[] = "-- allocation\n";
    (void)!write(2, kSep, sizeof kSep - 1);
    backtrace_symbols_fd(frames, n, 2);
    tInTrace = false;
}

void* CountedAlloc(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    Trace();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t n, std::size_t align) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    void* p = nullptr;
    // posix_memalign accepts only powers of two that are multiples of sizeof(void*): with 8-byte
    // pointers a request for 4 is raised to 8. It reports failure by its return value.
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, n ? n : 1) != 0) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace zorbin::bench {
uint64_t AllocCount() { return gAllocs.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { gTrace.store(on, std::memory_order_relaxed); }
}  // namespace zorbin::bench

void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
// CountedAlloc throws when memory runs out, and an exception leaving a noexcept function would end
// the process, so it becomes null here.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedAlignedAlloc(n, static_cast<std::size_t>(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
