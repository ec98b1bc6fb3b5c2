#include "game/effects/GroundDeathEffect.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/GroundHitDebrisManager.h"

namespace zorbin {

void GroundDeathEffect::Present(ZorbinColor playerColor, glm::vec3 pos, glm::vec3 normal, glm::vec2 velocity) {
    ++_presentCount;
    const glm::vec3 q = pos + normal * 0.05f;
    if (ParticleSystem* smoke = _smokePS.Get()) {
        smoke->GetTransform().SetPosition(q + glm::vec3(0.08f, 0.0f, 0.0f));
        smoke->Emit(10);
    }
    if (ParticleSystem* ring = _displacementPS.Get()) {
        Transform& t = ring->GetTransform();
        t.SetPosition(q);
        if (glm::dot(normal, normal) > 0.0f) {
            const glm::vec3 forward = glm::normalize(normal);
            // Any up that is not along the forward axis will do for a ring.
            const glm::vec3 up = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
            t.SetRotation(glm::quatLookAtLH(forward, up));
        }
        ring->Emit(5);
    }
    // The body's speed plays no part: a death sprays straight off the surface.
    if (GroundHitDebrisManager* debris = _groundHitDebrisManager.Get())
        debris->SpawnGroundDebris(playerColor, pos, normal, kDebrisHitVelocity, glm::vec2(0.0f));
    PresentedEvent.Invoke(playerColor, pos, normal, velocity);
}

}  // namespace zorbin
