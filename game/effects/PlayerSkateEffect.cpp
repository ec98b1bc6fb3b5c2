/*
 * Emits two particle streams by hand in the physics step, one for the air and one for the floor.
 * FixedUpdate takes the mode from ChooseType, colours that stream's emit parameters by speed, and
 * has its emitter loop spread particles between the last body position and the present one. Each
 * stream keeps a time accumulator that carries the unspent part of an interval into the next step.
 * Awake has to run first, since it fills the base colours, the constant parameters and the first
 * path point.
 */
#include "game/effects/PlayerSkateEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "game/effects/EffectParticles.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"

namespace zorbin {

namespace {
bool IsBlue(PlayerSkateEffect::SkateParticlesType t) {
    return t == PlayerSkateEffect::SkateParticlesType::Blue || t == PlayerSkateEffect::SkateParticlesType::BlueGround;
}
bool IsGround(PlayerSkateEffect::SkateParticlesType t) {
    return t == PlayerSkateEffect::SkateParticlesType::RedGround || t == PlayerSkateEffect::SkateParticlesType::BlueGround;
}
}  // namespace

void PlayerSkateEffect::Awake() {
    // The colours are read once, so a later change to either material does not reach the stream.
    if (_blueMaterial) _blueColor = _blueMaterial->GetColor();
    if (_redMaterial) _redColor = _redMaterial->GetColor();
    for (ParticleSystem::EmitParams* params : {&_flyingPSEmitParams, &_groundPSEmitParams}) {
        params->SetAxisOfRotation({0.0f, 0.0f, -1.0f});
        params->SetStartColor(Color::White());
    }
    _flyingPSEmitParams.SetStartLifetime(kFlyingParticleLifetime);
    _flyingPSEmitParams.SetVelocity(glm::vec3(0.0f));  // the stream hangs where the zorbin passed
    // Without this the first step's path would start at the world origin.
    ResetPath();
}

void PlayerSkateEffect::ResetPath() {
    if (const Rigidbody2D* body = _playerRigidbody2D.Get()) _prevPlayerRigidbody2DPos = body->Position();
}

Color PlayerSkateEffect::StreamColor(SkateParticlesType type, float speed) const {
    const Color& base = IsBlue(type) ? _blueColor : _redColor;
    // With the default offset of -1 and multiplier of 1, a speed of 1 or less keeps the base
    // colour, 1.5 goes halfway and 2 or more reaches _highSpeedColor.
    const float t = std::clamp((speed + _colorSpeedOffset) * _colorSpeedMul, 0.0f, 1.0f);
    return base + (_highSpeedColor - base) * t;
}

// Besides choosing the mode, this parks the accumulator of an idle stream at dt. In the stream's
// first active step the emitter loop then finds nothing due and brings the accumulator to 0, so
// emission begins with the step after.
PlayerSkateEffect::SkateParticlesType PlayerSkateEffect::ChooseType(float dt) {
    const GroundedCheck* ground = _groundedCheck.Get();
    const PlayerJump* jump = _playerJump.Get();
    const PlayerColor* color = _playerColor.Get();
    const bool grounded = ground && ground->IsGrounded();
    const bool blue = color && color->CurrentColor() == ZorbinColor::Blue;
    if (jump && jump->IsJumping() && !grounded) {
        _groundPSTimeAccumulator = dt;
        return blue ? SkateParticlesType::Blue : SkateParticlesType::Red;
    }
    // The short circuit guards the ground pointer, since grounded is true only when it is not
    // null. A slope of exactly 45 degrees already gives no stream.
    if (!grounded || EffectParticles::AngleFromUp(ground->GroundNormal()) >= kMaxFloorAngle) {
        _groundPSTimeAccumulator = dt;
        _flyingPSTimeAccumulator = dt;
        return SkateParticlesType::None;
    }
    _flyingPSTimeAccumulator = dt;
    return blue ? SkateParticlesType::BlueGround : SkateParticlesType::RedGround;
}

void PlayerSkateEffect::FixedUpdate() {
    const Rigidbody2D* body = _playerRigidbody2D.Get();
    if (!body || !_anchorTransform) return;
    const float dt = Time::FixedDeltaTime();
    const glm::vec2 p = body->Position();
    const glm::vec2 v = body->Velocity();
    const glm::vec3 anchor = _anchorTransform->Position();

    _skateParticlesType = ChooseType(dt);
    if (_skateParticlesType != SkateParticlesType::None) {
        const Color color = StreamColor(_skateParticlesType, glm::length(v));
        if (IsGround(_skateParticlesType)) {
            _groundPSEmitParams.SetStartColor(color);
            if (ParticleSystem* ps = _groundParticleSystem.Get(); ps && v.x > kMinGroundStreamSpeedX)
                EmitGroundParticles(*ps, dt, p, v, anchor);
        } else {
            _flyingPSEmitParams.SetStartColor(color);
            if (ParticleSystem* ps = _flyingParticleSystem.Get()) EmitFlyingParticles(*ps, dt, p, anchor);
        }
    }
    // Updated even when nothing is emitted, so a stream that starts later does not reach back to
    // where the last one ended.
    _prevPlayerRigidbody2DPos = p;
}

// The accumulator is the time, from the start of the step, at which the next particle is due.
void PlayerSkateEffect::EmitGroundParticles(ParticleSystem& ps, float dt, glm::vec2 p, glm::vec2 v,
                                            const glm::vec3& anchor) {
    if (!(_groundParticlesGenerationInterval > 0.0f)) return;  // a zero interval would never catch up
    while (_groundPSTimeAccumulator < dt) {
        const float r = _random.Range(0.6f, 1.0f);
        // One draw ties lifetime to speed: r = 0.6 gives 0.42 s and a rise of 0.66, r = 1 gives
        // 0.7 s and 1.1.
        _groundPSEmitParams.SetStartLifetime(0.7f * r);
        _groundPSEmitParams.SetStartSize(_random.Range(0.15f, 0.25f));
        _groundPSEmitParams.SetRotation(_random.Range(-90.0f, 90.0f));
        _groundPSEmitParams.SetVelocity({0.3f * v.x * r, 1.1f * r, 0.0f});
        EffectParticles::EmitAtWorldPoint(ps, _groundPSEmitParams, PathPosition(_groundPSTimeAccumulator, dt, p, anchor));
        _groundPSTimeAccumulator += _groundParticlesGenerationInterval;
    }
    if (_groundPSTimeAccumulator > 0.0f) _groundPSTimeAccumulator -= dt;
}

void PlayerSkateEffect::EmitFlyingParticles(ParticleSystem& ps, float dt, glm::vec2 p, const glm::vec3& anchor) {
    if (!(_flyingParticlesGenerationInterval > 0.0f)) return;
    // With a step of 0.02 and an interval of 0.008, particles fall due at 0, 0.008 and 0.016. The
    // accumulator ends at 0.024, and the 0.004 left after the subtraction is where the next step
    // begins.
    while (_flyingPSTimeAccumulator < dt) {
        _flyingPSEmitParams.SetStartSize(_random.Range(0.3f, 0.4f));
        _flyingPSEmitParams.SetRotation(_random.Range(-90.0f, 90.0f));
        EffectParticles::EmitAtWorldPoint(ps, _flyingPSEmitParams, PathPosition(_flyingPSTimeAccumulator, dt, p, anchor));
        _flyingPSTimeAccumulator += _flyingParticlesGenerationInterval;
    }
    if (_flyingPSTimeAccumulator > 0.0f) _flyingPSTimeAccumulator -= dt;
}

// Where the anchor was at time s of the step: the body's point on its path then, carrying the
// anchor's present offset from the body.
glm::vec3 PlayerSkateEffect::PathPosition(float s, float dt, glm::vec2 p, const glm::vec3& anchor) const {
    // For a body going from x = 10 to 10.2 in a step of 0.02, s = 0.008 gives f = 0.4 and q.x =
    // 10.08; an anchor now at 10.1 was then at 9.98.
    const float f = std::clamp(s / dt, 0.0f, 1.0f);
    const glm::vec2 q = _prevPlayerRigidbody2DPos + (p - _prevPlayerRigidbody2DPos) * f;
    return {anchor.x - p.x + q.x, anchor.y - p.y + q.y, anchor.z};
}

}  // namespace zorbin
