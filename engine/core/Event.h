#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace zorbin {

// Ordered multicast. Subscribers run in subscription order. A subscriber added during an
// invoke is first called by the next invoke; one removed during an invoke is not called
// later in it. Entries live on the heap so that a callback that subscribes (and grows the
// list) or unsubscribes itself never moves or frees the callable that is running.
//
// Add returns the Subscription that keeps the callable subscribed; a component keeps it as a
// member so the callable ends with the component. Pass the owner component too and debug
// builds report a callable still subscribed after its owner was freed.
template <typename... Args>
class Event final {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (auto& e : _entries) Subscription::Detach(*e);
    }

    [[nodiscard]] Subscription Add(Callback callback) {
        _entries.push_back(std::make_unique<Entry>(*this, std::move(callback)));
        return Subscription(*_entries.back());
    }

    [[nodiscard]] Subscription Add([[maybe_unused]] const Component& owner, Callback callback) {
        Subscription subscription = Add(std::move(callback));
#ifndef NDEBUG
        Entry& entry = *_entries.back();
        entry.owner = owner.LifetimeToken();
        entry.ownerName = owner.Name();
#endif
        return subscription;
    }

    void Clear() {
        for (auto& e : _entries) Drop(*e);
        Compact();
    }

    bool HasSubscribers() const {
        for (auto& e : _entries)
            if (!e->removed) return true;
        return false;
    }

    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) {
        ++_invokeDepth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = _entries[i].get();
            if (e->removed) continue;
#ifndef NDEBUG
            if (e->owner && !e->owner->alive) Subscription::ReportOutlivedOwner(e->ownerName);
#endif
            e->callback(args...);
        }
        --_invokeDepth;
        Compact();
    }

private:
    struct Entry final : Subscription::Slot {
        Entry(Event& e, Callback cb) : event(e), callback(std::move(cb)) {}
        void Unsubscribe() override { event.Unsubscribe(*this); }

        Event& event;
        Callback callback;
        bool removed = false;
#ifndef NDEBUG
        std::shared_ptr<detail::Lifetime> owner;
        std::string ownerName;
#endif
    };

    void Drop(Entry& e) {
        if (e.removed) return;
        e.removed = true;
        _dirty = true;
        Subscription::Detach(e);
    }

    void Unsubscribe(Entry& e) {
        Drop(e);
        Compact();
    }

    void Compact() {
        if (_invokeDepth > 0 || !_dirty) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        _dirty = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    int _invokeDepth = 0;
    bool _dirty = false;
};

}  // namespace zorbin
