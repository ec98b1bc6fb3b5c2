#include "game/effects/GroundMovementPS.h"

#include "engine/core/GameObject.h"
#include "game/effects/EffectParticles.h"
#include "game/gameplay/GroundedCheck.h"

namespace zorbin {

namespace {
// The contact point is recorded when a contact begins; the zorbin then runs on along the
// surface. Sliding that point along the surface to below the feet keeps the dust at the feet
// instead of piling it up where the zorbin landed.
glm::vec2 ContactUnderFeet(const GroundedCheck& ground) {
    const glm::vec2 hit = ground.GroundHitPos();
    const glm::vec2 normal = ground.GroundNormal();
    const float length = glm::length(normal);
    if (length < 1e-6f) return hit;
    const glm::vec2 n = normal / length;
    const glm::vec3 feet3 = ground.GetTransform().Position();
    const glm::vec2 feet(feet3.x, feet3.y);
    return feet - n * glm::dot(feet - hit, n);
}
}  // namespace

void GroundMovementPS::Awake() {
    _particleSystem = GetComponent<ParticleSystem>();
    _emitParams.SetStartSize(1.0f);
    _emitParams.SetStartLifetime(0.7f);
    _emitParams.SetStartColor(Color::White());
    _emitParams.SetVelocity(glm::vec3(0.0f));
}

void GroundMovementPS::Start() {
    if (_particleSystem) _particleSystem->Play();
}

void GroundMovementPS::FixedUpdate() {
    const GroundedCheck* ground = _groundCheck.Get();
    if (!_particleSystem || !ground || !ground->IsGrounded()) return;
    const glm::vec2 normal = ground->GroundNormal();
    if (EffectParticles::AngleFromUp(normal) >= kMaxFloorAngle) return;
    const glm::vec2 pos = ContactUnderFeet(*ground) + normal * kSurfaceOffset;
    EffectParticles::EmitAtWorldPoint(*_particleSystem, _emitParams, {pos.x, pos.y, 0.0f});
}

}  // namespace zorbin
