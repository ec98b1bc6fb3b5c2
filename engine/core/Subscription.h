#pragma once

#include <string>

namespace zorbin {

// One callable's place in an Event. Destroying, resetting or move-assigning over it removes
// the callable, so a component that holds its subscriptions as members is unsubscribed when
// it is freed, however long the publisher lives. An Event destroyed first detaches its live
// subscriptions, which then do nothing.
class [[nodiscard]] Subscription final {
public:
    // An event's entry, seen from its subscription. The link is two plain pointers kept in
    // step (moves update the entry, the event clears the subscription), so subscribing costs
    // nothing beyond the entry and invoking costs nothing at all.
    class Slot {
    public:
        virtual ~Slot() = default;
        // Takes the callable out of its event (deferred while the event is invoking).
        virtual void Unsubscribe() = 0;

    private:
        friend class Subscription;
        Subscription* _subscription = nullptr;
    };

    Subscription() = default;
    explicit Subscription(Slot& slot);
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the callable now; later calls do nothing.
    void Reset();
    bool Active() const { return _slot != nullptr; }

    // For events: the entry is going away (the event is cleared or destroyed).
    static void Detach(Slot& slot);
    // Debug builds: an owner was freed while its callable was still subscribed. Logs, then asserts.
    static void ReportOutlivedOwner(const std::string& ownerName);

private:
    Slot* _slot = nullptr;
};

}  // namespace zorbin
