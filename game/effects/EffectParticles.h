#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin::EffectParticles {

// Emits one particle at a world point. Start values hold simulation-space positions, so an
// emitter simulating in its local frame gets the point in that frame.
inline void EmitAtWorldPoint(ParticleSystem& ps, ParticleSystem::EmitParams& params, const glm::vec3& world) {
    const bool local = ps.Settings().simulationSpace == ParticleSimulationSpace::Local;
    params.SetPosition(local ? ps.GetTransform().InverseTransformPoint(world) : world);
    ps.Emit(params, 1);
}

// Degrees between a surface normal and straight up; a degenerate normal reads as a floor (0).
inline float AngleFromUp(glm::vec2 normal) {
    const float length = std::sqrt(glm::dot(normal, normal));
    if (length < 1e-15f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(normal.y / length, -1.0f, 1.0f)));
}

}  // namespace zorbin::EffectParticles
