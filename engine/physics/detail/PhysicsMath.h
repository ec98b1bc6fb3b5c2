#pragma once

// Internal to engine/physics: conversions between Transforms and Box2D poses.

#include <array>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Transform.h"

namespace zorbin::physics {

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Wraps an angle difference into [-pi, pi].
inline float WrapAngle(float radians) { return std::remainder(radians, 6.283185307179586f); }

// A body's pose: position in the XY plane and the rotation about z.
struct Frame2D {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;  // radians
};

// The z of a rotation's euler angles (Transform's order: z first, then x, then y), in
// radians within [-pi, pi]; for an object turned only about z, its heading.
inline float AngleAboutZ(const glm::quat& q) {
    return std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
}

inline Frame2D FrameOf(const Transform& t) {
    const glm::vec3 p = t.Position();
    return {{p.x, p.y}, AngleAboutZ(t.Rotation())};
}

// A 2D affine map, x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    std::array<float, 6> m{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

    b2Vec2 Apply(glm::vec2 p) const { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }
    // Radius scale for circles: the larger axis scale.
    float CircleScale() const {
        return std::fmax(std::hypot(m[0], m[1]), std::hypot(m[2], m[3]));
    }
    bool Near(const std::array<float, 6>& o) const {
        for (size_t i = 0; i < 6; ++i)
            if (std::fabs(m[i] - o[i]) > 1e-5f * (1.0f + std::fabs(o[i]))) return false;
        return true;
    }
};

inline Affine2D WorldAffine(const Transform& t) {
    const glm::mat4& w = t.LocalToWorldMatrix();
    return {{w[0][0], w[0][1], w[1][0], w[1][1], w[3][0], w[3][1]}};
}

// `world` expressed in the frame `f` (the map from a collider's space to its body's).
inline Affine2D RelativeTo(const Frame2D& f, const Affine2D& world) {
    const float c = std::cos(f.angle), s = std::sin(f.angle);
    auto rot = [&](float x, float y, float& ox, float& oy) {
        ox = c * x + s * y;
        oy = -s * x + c * y;
    };
    Affine2D r;
    rot(world.m[0], world.m[1], r.m[0], r.m[1]);
    rot(world.m[2], world.m[3], r.m[2], r.m[3]);
    rot(world.m[4] - f.position.x, world.m[5] - f.position.y, r.m[4], r.m[5]);
    return r;
}

}  // namespace zorbin::physics
