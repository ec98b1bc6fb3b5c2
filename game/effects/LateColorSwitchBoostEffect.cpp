#include "game/effects/LateColorSwitchBoostEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/EffectParticles.h"
#include "game/gameplay/LateColorSwitchBoost.h"

namespace zorbin {

void LateColorSwitchBoostEffect::Start() {
    _emitParams.SetStartSize(_size);
    _emitParams.SetStartLifetime(_lifeTime);
    _emitParams.SetStartColor(Color::White());
    if (LateColorSwitchBoost* boost = _lateColorSwitchBoost.Get())
        _subscription = boost->LateColorSwitchBoostEvent.Add(*this, [this] { StartCoroutine(SpawnParticles()); });
}

// Runs on physics steps; the elapsed time is a float sum of steps, so 0.2 s of 0.02 s steps
// may take an eleventh step. Bursts of events in quick succession run side by side.
Routine LateColorSwitchBoostEffect::SpawnParticles() {
    float elapsed = 0.0f;
    int i = 0;
    while (elapsed < _duration) {
        ParticleSystem* ps = _particleSystem.Get();
        const Rigidbody2D* body = _playerRigidbody2D.Get();
        if (i == 0 && ps && body) {
            const glm::vec2 ahead = body->Position() + body->Velocity() * _offsetXMul;
            _emitParams.SetVelocity(OnUnitSphere());
            EffectParticles::EmitAtWorldPoint(*ps, _emitParams, {ahead.x, ahead.y, 0.0f});
        }
        i = (i + 1) % 3;
        elapsed += Time::FixedDeltaTime();
        co_await WaitForFixedUpdate();
    }
}

glm::vec3 LateColorSwitchBoostEffect::OnUnitSphere() {
    const float z = _random.Range(-1.0f, 1.0f);
    const float phi = _random.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace zorbin
