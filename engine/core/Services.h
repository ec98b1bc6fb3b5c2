#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zorbin {

// Typed slots of the runtime's service container (see docs/runtime.md, "Services").
//
// Every service type has a slot number. The engine's own services have fixed numbers (a
// module declares them with ZORBIN_SERVICE_SLOT next to the class), so reaching one is an
// array index with a constant; every other type (the game's caches and single-instance
// managers) gets the next free number once, when the program starts.
namespace service_slot {
inline constexpr uint32_t kInputState = 0;
inline constexpr uint32_t kObjectPools = 1;
inline constexpr uint32_t kPhysicsWorld = 2;
inline constexpr uint32_t kRenderSystem = 3;
inline constexpr uint32_t kUISystem = 4;
inline constexpr uint32_t kAudioFrameDriver = 5;
inline constexpr uint32_t kFirstDynamic = 16;
inline constexpr uint32_t kCount = 256;
}  // namespace service_slot

namespace detail {
uint32_t NextServiceSlot();
// Slot numbers of types without a fixed one. Assigned during static initialisation, which
// is over before any runtime exists (a service can only be reached through a live runtime).
template <typename T>
inline const uint32_t kDynamicServiceSlot = NextServiceSlot();
}  // namespace detail

template <typename T>
struct ServiceSlot {
    static uint32_t Id() { return detail::kDynamicServiceSlot<T>; }
};

#define ZORBIN_SERVICE_SLOT(Type, slot)                    \
    template <>                                            \
    struct ServiceSlot<Type> {                             \
        static constexpr uint32_t Id() { return (slot); } \
    }

// The container: owns its services and destroys them in reverse order of creation.
class Services final {
public:
    Services() = default;
    ~Services() { DestroyAll(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <typename T, typename... Args>
    T& Emplace(Args&&... args) {
        const uint32_t id = ServiceSlot<T>::Id();
        if (_slots[id]) Fault("a service was installed twice in one runtime", __PRETTY_FUNCTION__);
        T* made = new T(std::forward<Args>(args)...);
        // The constructor may have installed services of its own; they go before this one.
        _slots[id] = made;
        _order.push_back({id, [](void* p) { delete static_cast<T*>(p); }});
        return *made;
    }

    template <typename T>
    T& Get() {
        void* p = _slots[ServiceSlot<T>::Id()];
#ifndef NDEBUG
        if (!p) Fault("a service was used that this runtime does not have", __PRETTY_FUNCTION__);
#endif
        return *static_cast<T*>(p);
    }

    template <typename T>
    T* Find() {
        return static_cast<T*>(_slots[ServiceSlot<T>::Id()]);
    }

    // For caches made on first use; still owned (and destroyed) by the container.
    template <typename T>
    T& GetOrEmplace() {
        if (void* p = _slots[ServiceSlot<T>::Id()]) return *static_cast<T*>(p);
        return Emplace<T>();
    }

    // Newest first. A destructor may still reach the services made before its own.
    void DestroyAll();

private:
    [[noreturn]] static void Fault(const char* what, const char* type);

    struct Entry {
        uint32_t id;
        void (*destroy)(void*);
    };
    std::array<void*, service_slot::kCount> _slots{};
    std::vector<Entry> _order;
};

}  // namespace zorbin
