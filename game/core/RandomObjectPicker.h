#pragma once

#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace zorbin {

// Picks among variants, never the same one twice in a row and not more often than the
// minimum interval (seconds since the level was loaded).
template <typename T>
class RandomObjectPicker final {
public:
    RandomObjectPicker(std::vector<T> objects, float minimumPickInterval, uint32_t seed = 0x5eed)
        : _objects(std::move(objects)), _minimumPickInterval(minimumPickInterval), _random(seed) {}

    // The empty value of T while the interval has not passed since the last pick.
    T PickRandomObject() {
        const float now = Time::TimeSinceLevelLoad();
        if (now - _lastPickTime < _minimumPickInterval || _objects.empty()) return T{};
        _lastPickTime = now;
        const int last = static_cast<int>(_objects.size()) - 1;
        const int i = _random.Range(0, last);  // upper bound exclusive: the last is never chosen
        T result = _objects[static_cast<size_t>(i)];
        std::swap(_objects[static_cast<size_t>(i)], _objects[static_cast<size_t>(last)]);
        return result;
    }

    const std::vector<T>& Objects() const { return _objects; }
    float LastPickTime() const { return _lastPickTime; }

private:
    std::vector<T> _objects;
    float _lastPickTime = 0.0f;
    float _minimumPickInterval;
    Random _random;
};

}  // namespace zorbin
