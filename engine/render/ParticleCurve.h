/*
 * Looks up a number or a colour by a particle's age, using the same search for both. Ages up to
 * the first key give its value, ages past the last key give that one's, and the rest blend the two
 * neighbouring keys. Nothing here sorts the keys.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace zorbin {

// A piecewise-linear curve over a particle's life (0..1), keys sorted by time. Empty: 1.
struct ParticleCurve {
    std::vector<glm::vec2> keys;  // (time, value)

    ParticleCurve() = default;
    ParticleCurve(std::initializer_list<glm::vec2> k) : keys(k) {}
    static ParticleCurve Linear(float from, float to) { return {{0.0f, from}, {1.0f, to}}; }

    float Evaluate(float t) const {
        if (keys.empty()) return 1.0f;
        if (t <= keys.front().x) return keys.front().y;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].x) {
                const glm::vec2 a = keys[i - 1], b = keys[i];
                const float span = b.x - a.x;
                // Keys (0, 2) and (1, 4) at t = 0.25 give 2 + 2 * 0.25 / 1 = 2.5.
                return span > 0.0f ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
            }
        }
        return keys.back().y;
    }
};

// Colour and alpha over a particle's life, piecewise linear. Empty: white.
struct ParticleGradient {
    std::vector<std::pair<float, Color>> keys;

    ParticleGradient() = default;
    ParticleGradient(std::initializer_list<std::pair<float, Color>> k) : keys(k) {}

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::White();
        if (t <= keys.front().first) return keys.front().second;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].first) {
                const auto& a = keys[i - 1];
                const auto& b = keys[i];
                const float span = b.first - a.first;
                // Here t lies past the earlier key and not past the later one, so the fraction
                // stays within 0..1 without clamping.
                return span > 0.0f ? Color::LerpUnclamped(a.second, b.second, (t - a.first) / span) : b.second;
            }
        }
        return keys.back().second;
    }
};

}  // namespace zorbin
