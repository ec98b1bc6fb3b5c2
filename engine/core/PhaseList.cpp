/*
 * Keeps a sorted list intact while its components run. Outside an iteration Add and Remove change
 * _items at once; during one, additions wait in _pendingAdd and removals leave a null, and the
 * outermost ForEach applies both through Flush as it ends.
 */
#include "engine/core/PhaseList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace zorbin {

namespace {
bool Before(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->Sequence() < b->Sequence();
}
}  // namespace

void PhaseList::Insert(Component* c) {
    auto it = std::lower_bound(_items.begin(), _items.end(), c, [](Component* a, Component* b) {
        return a && Before(a, b);
    });
    _items.insert(it, c);
}

void PhaseList::Add(Component* c) {
    if (_iterating > 0) {
        _pendingAdd.push_back(c);
        return;
    }
    Insert(c);
}

void PhaseList::Remove(Component* c) {
    // An addition still waiting is cancelled here, so Flush never inserts it.
    auto pending = std::find(_pendingAdd.begin(), _pendingAdd.end(), c);
    if (pending != _pendingAdd.end()) {
        _pendingAdd.erase(pending);
        return;
    }
    if (_iterating > 0) {
        auto it = std::find(_items.begin(), _items.end(), c);
        // Erasing would shift later components under the running index and skip one.
        if (it != _items.end()) {
            *it = nullptr;
            _holes = true;
        }
        return;
    }
    auto it = std::find(_items.begin(), _items.end(), c);
    if (it != _items.end()) _items.erase(it);
}

void PhaseList::Flush() {
    // Holes go first: Insert's binary search needs a sorted list without gaps.
    if (_holes) {
        std::erase(_items, nullptr);
        _holes = false;
    }
    for (Component* c : _pendingAdd) Insert(c);
    _pendingAdd.clear();
}

}  // namespace zorbin
