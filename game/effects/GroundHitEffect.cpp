/*
 * Turns a landing into smoke and debris of matching strength. Awake subscribes to the ground
 * check's collision event; each event is reduced to one capped hit speed, which sets both the
 * smoke count and the debris spray.
 */
#include "game/effects/GroundHitEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/GroundHitDebrisManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

// Only the part of the velocity along the normal counts, so sliding adds nothing. Velocity (3, -8)
// on normal (0, 1) gives 8, capped to 6. The normal must have unit length.
float GroundHitEffect::HitVelocity(glm::vec2 velocity, glm::vec2 normal) {
    return std::min(std::abs(glm::dot(velocity, normal)), kMaxHitVelocity);
}

// Speed 3 gives 4 particles; 2.5 or less gives the minimum of 2, and 3.5 or more the maximum of 6.
int GroundHitEffect::SmokeParticleCount(float hitVelocity) {
    const int k = static_cast<int>(std::floor(4.0f * std::max(hitVelocity - 2.0f, 0.0f)));
    return std::clamp(k, kMinSmokeParticles, kMaxSmokeParticles);
}

void GroundHitEffect::Awake() {
    if (GroundedCheck* check = _groundedCheck.Get())
        _subscription = check->GroundCollisionEnterEvent.Add(
            *this, [this](const CastHitInfo2D& hit, glm::vec2 velocity, int) { OnGroundCollisionEnter(hit, velocity); });
}

void GroundHitEffect::OnGroundCollisionEnter(const CastHitInfo2D& hit, glm::vec2 velocity) {
    const float hitVelocity = HitVelocity(velocity, hit.normal);
    const glm::vec3 contact(hit.pos.x, hit.pos.y, 0.0f);
    if (ParticleSystem* smoke = _smokePS.Get()) {
        smoke->GetTransform().SetPosition(contact);
        smoke->Emit(SmokeParticleCount(hitVelocity));
    }
    if (GroundHitDebrisManager* debris = _groundHitDebrisManager.Get()) {
        const PlayerColor* color = _playerColor.Get();
        // Without a colour source the pieces are Undefined, which the manager draws from the red
        // prefab.
        debris->SpawnGroundDebris(color ? color->CurrentColor() : ZorbinColor::Undefined, contact,
                                  glm::vec3(hit.normal, 0.0f), hitVelocity, velocity);
    }
}

}  // namespace zorbin
