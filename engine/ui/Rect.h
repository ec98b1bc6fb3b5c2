/*
 * Plain float rectangle arithmetic for layout, clipping and hit tests, and the mapping from a text
 * anchor to a fraction of a rectangle.
 */
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace zorbin {

// An axis-aligned rectangle: x, y is the bottom-left corner (y up).
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so neighbours sharing an edge both contain a point on it.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }

    static Rect MinMax(glm::vec2 mn, glm::vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    static Rect Intersect(const Rect& a, const Rect& b) {
        const glm::vec2 mn = glm::max(a.Min(), b.Min());
        // The outer max keeps the size from going negative: spans 0..10 and 20..30 give 20..20,
        // width 0.
        const glm::vec2 mx = glm::max(mn, glm::min(a.Max(), b.Max()));
        return MinMax(mn, mx);
    }
    bool operator==(const Rect&) const = default;
};

// Where text and children sit inside a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// 0 left / bottom, 0.5 centre, 1 right / top.
inline glm::vec2 AnchorFraction(TextAnchor a) {
    // The enum order matters: column is i % 3, row i / 3, so LowerLeft (6) gives (0, 0).
    const int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace zorbin
