#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace zorbin {

// 8-bit RGBA, the per-vertex colour of meshes (four bytes in the vertex stream).
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    // Each channel clamped to 0..1, scaled by 255 and rounded to nearest, ties to even.
    static Color32 FromColor(const Color& c) {
        auto q = [](float v) {
            return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr uint32_t Packed() const {
        return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
               (static_cast<uint32_t>(a) << 24);
    }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace zorbin
