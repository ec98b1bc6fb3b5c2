#pragma once

#include <optional>
#include <vector>

namespace zorbin {

class ArrayHelpers final {
public:
    // An array in which index `minimumCapacity` is valid: the given one when it already is,
    // otherwise one of length minimumCapacity + 1 with the old elements at their old indices
    // and the rest empty. No array (nullopt) gives a new one.
    template <typename T>
    static std::vector<T> CreateOrEnlargeArray(std::optional<std::vector<T>> array, int minimumCapacity) {
        const size_t needed = static_cast<size_t>(minimumCapacity < 0 ? 0 : minimumCapacity) + 1;
        if (!array) return std::vector<T>(needed);
        if (array->size() > static_cast<size_t>(minimumCapacity < 0 ? 0 : minimumCapacity)) return std::move(*array);
        std::vector<T> grown(needed);
        for (size_t i = 0; i < array->size(); ++i) grown[i] = std::move((*array)[i]);
        return grown;
    }
};

}  // namespace zorbin
