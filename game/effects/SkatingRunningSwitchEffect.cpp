/*
 * Emits a puff at the player's position when the boost reports that skating has finished.
 */
#include "game/effects/SkatingRunningSwitchEffect.h"

#include "engine/core/GameObject.h"
#include "game/effects/EffectParticles.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin {

void SkatingRunningSwitchEffect::Start() {
    // The parameters are filled once, so later changes to the size, lifetime or color fields do
    // not reach the puff.
    _emitParams.SetStartSize(_switchToRunningParticleSize);
    _emitParams.SetStartLifetime(_switchToRunningParticleLifeTime);
    _emitParams.SetStartColor(_switchToRunningParticleColor);
    _emitParams.SetVelocity(glm::vec3(0.0f));
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get())
        _subscription = boost->SkatingDidFinishEvent.Add(*this, [this] { OnSkatingDidFinish(); });
}

void SkatingRunningSwitchEffect::OnSkatingDidFinish() {
    ParticleSystem* ps = _switchToRunningPS.Get();
    // Either reference may be left unset, in which case the event passes without a puff.
    if (!ps || !_playerTransform) return;
    EffectParticles::EmitAtWorldPoint(*ps, _emitParams, _playerTransform->Position());
}

}  // namespace zorbin
