#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// The bookkeeping coins and crystals share: registered pickups in order, a picked count,
// and hiding them all at once when their objective is already complete.
template <typename T>
class PickupRegistry final {
public:
    // `pickedEvent` is the pickup's own event; the registry counts it and then raises `onPicked`
    // (an event of `owner`, the manager holding this registry).
    void Register(const Component& owner, T& pickup, Event<>& pickedEvent, Event<>& onPicked) {
        _items.emplace_back(&pickup);
        _subscriptions.push_back(pickedEvent.Add(owner, [this, &onPicked] {
            ++_picked;
            onPicked.Invoke();
        }));
        if (_hidden) pickup.GetGameObject().SetActive(false);
    }

    void SetHidden(bool hide) {
        if (hide == _hidden) return;
        for (auto& h : _items)
            if (T* item = h.Get()) item->GetGameObject().SetActive(!hide);
        _hidden = hide;
    }

    int Count() const { return static_cast<int>(_items.size()); }
    int Picked() const { return _picked; }
    bool AllPicked() const { return _picked == Count(); }
    bool Hidden() const { return _hidden; }

private:
    std::vector<Handle<T>> _items;
    std::vector<Subscription> _subscriptions;
    int _picked = 0;
    bool _hidden = false;
};

}  // namespace zorbin
