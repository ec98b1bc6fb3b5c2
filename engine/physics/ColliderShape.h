#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

namespace zorbin {

// One convex piece of a collider's outline, in the collider's own coordinates (offset
// included). Colliders describe themselves with these; the world turns them into fixtures.
struct ColliderShape {
    enum class Kind : uint8_t { Circle, Polygon, Segment };
    // Box2D's polygon limit; larger outlines are split into several pieces.
    static constexpr int kMaxPoints = 8;

    Kind kind = Kind::Polygon;
    int count = 0;                      // points in use: polygon 3..8, segment 2, circle 1 (centre)
    std::array<glm::vec2, kMaxPoints> points{};
    float radius = 0.0f;                // circles only
    // Segments of a polyline know their neighbouring points, so that bodies slide over the
    // joints instead of catching on them.
    bool hasPrevious = false;
    bool hasNext = false;
    glm::vec2 previous{0.0f};
    glm::vec2 next{0.0f};
};

}  // namespace zorbin
