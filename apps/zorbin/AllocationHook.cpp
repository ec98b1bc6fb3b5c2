// Every allocation of the game counted for the developer overlay: operator new over malloc,
// with the matching deletes over free.
#include <cstdlib>
#include <new>

#include "game/tools/AllocationCounter.h"

namespace {

// Counts the request before trying it, so a failed one is counted too. malloc(0) may return null,
// which the throwing operators below would take for exhausted memory, so a zero size asks for one
// byte.
void* Allocate(std::size_t size) {
    zorbin::AllocationCounter::Count();
    return std::malloc(size == 0 ? 1 : size);
}

// The comma expression runs MarkInstalled for its side effect during static initialization; the
// value true only gives the constant something to hold.
const bool kInstalled = (zorbin::AllocationCounter::MarkInstalled(), true);

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
