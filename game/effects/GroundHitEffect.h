/*
 * Declares the landing effect with its tuning limits and the handles it works through. The two
 * static functions keep no state, so the scaling can be checked without a scene.
 */
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class GroundedCheck;
class GroundHitDebrisManager;
class ParticleSystem;
class PlayerColor;
struct CastHitInfo2D;

// Smoke and debris where the zorbin lands, scaled by the speed into the surface.
class GroundHitEffect final : public Component {
public:
    // Also bounds the debris: at 6 the manager's piece count comes to (6 - 1.5) * 2 = 9.
    static constexpr float kMaxHitVelocity = 6.0f;
    static constexpr int kMinSmokeParticles = 2;
    static constexpr int kMaxSmokeParticles = 6;

    static float HitVelocity(glm::vec2 velocity, glm::vec2 normal);
    static int SmokeParticleCount(float hitVelocity);

    void Awake() override;

    // Without a ground check no landing is ever heard; an empty smoke or debris handle only drops
    // that half of the effect.
    Handle<PlayerColor> _playerColor;
    Handle<GroundedCheck> _groundedCheck;
    Handle<ParticleSystem> _smokePS;
    Handle<GroundHitDebrisManager> _groundHitDebrisManager;

private:
    void OnGroundCollisionEnter(const CastHitInfo2D& hit, glm::vec2 velocity);

    Subscription _subscription;
};

}  // namespace zorbin
