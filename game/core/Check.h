#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorbin {

// Authoring checks of references, called when components are created. Inert in this build:
// no message, no effect.
class Check final {
public:
    template <typename T>
    static void Null(const T&) {}
    static void Array(std::size_t /*count*/, std::size_t /*expectedCount*/, bool /*minimum*/ = false) {}
    static void LayerMask(uint32_t /*mask*/) {}
    static void Zero(double /*number*/) {}
    static void String(std::string_view /*text*/) {}
};

}  // namespace zorbin
