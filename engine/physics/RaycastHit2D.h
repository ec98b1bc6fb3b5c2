#pragma once

#include <glm/vec2.hpp>

namespace zorbin {

class Collider2D;

// One result of a ray or circle cast. A cast that starts inside a collider reports it with
// distance and fraction 0, the nearest surface point and the direction that leaves it.
struct RaycastHit2D {
    glm::vec2 point{0.0f};     // where the cast touches the collider's surface
    glm::vec2 normal{0.0f};    // surface normal at `point`, pointing back towards the caster
    glm::vec2 centroid{0.0f};  // centre of the cast circle (the ray's tip) at the hit
    float distance = 0.0f;     // along the cast direction, in world units
    float fraction = 0.0f;     // distance / the cast's length
    Collider2D* collider = nullptr;  // valid for the rest of the frame

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace zorbin
