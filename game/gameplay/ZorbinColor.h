/*
 * Converts the colours to names and back. Matching is case-sensitive, and an unknown name such as
 * "red" gives Undefined, as does an unknown value in the other direction.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace zorbin {

// Colour of the zorbin and of surfaces.
enum class ZorbinColor : int32_t { Undefined = 0, Red = 1, Blue = 2 };

inline const char* ZorbinColorName(ZorbinColor c) {
    return c == ZorbinColor::Red ? "Red" : c == ZorbinColor::Blue ? "Blue" : "Undefined";
}

inline ZorbinColor ZorbinColorFromName(std::string_view name) {
    return name == "Red" ? ZorbinColor::Red : name == "Blue" ? ZorbinColor::Blue : ZorbinColor::Undefined;
}

}  // namespace zorbin
