/*
 * Computes an unsigned angle from the dot product in double precision; swapping the vectors gives
 * the same result.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace zorbin {

// Degrees (0 to 180) between two vectors; 0 when either is (nearly) zero.
inline float AngleBetween(glm::vec2 a, glm::vec2 b) {
    const double la = std::sqrt(static_cast<double>(a.x) * a.x + static_cast<double>(a.y) * a.y);
    const double lb = std::sqrt(static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y);
    if (la * lb < 1e-15) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN. For (1, 0) and (0, 2) it
    // is 0, hence 90 degrees.
    const double c = std::clamp((static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) / (la * lb), -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

}  // namespace zorbin
