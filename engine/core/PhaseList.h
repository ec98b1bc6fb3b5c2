#pragma once

#include <cstddef>
#include <vector>

namespace zorbin {

class Component;

// The components registered for one frame phase, kept sorted by (execution order,
// creation sequence) so the order is stable and independent of enable/disable history.
// Changes made while the list is being iterated take effect after the iteration.
class PhaseList final {
public:
    void Reserve(size_t n) {
        _items.reserve(n);
        _pendingAdd.reserve(n / 4 + 8);
    }
    void Add(Component* c);
    void Remove(Component* c);

    template <typename F>
    void ForEach(F&& f) {
        ++_iterating;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (Component* c = _items[i]) f(c);
        }
        --_iterating;
        if (_iterating == 0) Flush();
    }

    size_t Size() const { return _items.size(); }
    void Clear() {
        _items.clear();
        _pendingAdd.clear();
    }

private:
    void Insert(Component* c);
    void Flush();

    std::vector<Component*> _items;
    std::vector<Component*> _pendingAdd;
    int _iterating = 0;
    bool _holes = false;
};

}  // namespace zorbin
