/*
 * Holds a colour as four floats with component-wise arithmetic, alpha included. The operators do
 * not clamp, so sums can pass 1 and differences can fall below 0.
 */
#pragma once

#include <algorithm>

namespace zorbin {

// Linear RGBA, components nominally 0..1.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static Color Lerp(const Color& x, const Color& y, float t) {
        // Keeps the result between the two colours: `t` = 1.5 gives `y`.
        t = std::clamp(t, 0.0f, 1.0f);
        return LerpUnclamped(x, y, t);
    }
    // Outside 0..1 this extrapolates: from 0 to 1 at `t` = 1.5 gives 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // From 0xRRGGBB / 0xRRGGBBAA.
    static constexpr Color FromRGB(unsigned rgb) {
        // Bytes are divided by 255 with no gamma curve: 0xFF8000 gives (1, 0.502, 0), opaque.
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
    }
    // Needs all eight digits: 0xFF8000 would read as red 0, green 1, blue 0.502, alpha 0.
    static constexpr Color FromRGBA(unsigned rgba) {
        return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
                (rgba & 255) / 255.0f};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Compares floats exactly, so rounding can make near-equal colours differ.
    constexpr bool operator==(const Color& o) const = default;
};

}  // namespace zorbin
