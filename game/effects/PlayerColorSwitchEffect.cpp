/*
 * Emits one particle at the player's body whenever its colour changes during play. Awake prepares
 * the fixed look and subscribes; the handler fills in velocity and position per switch.
 */
#include "game/effects/PlayerColorSwitchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/effects/EffectParticles.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

void PlayerColorSwitchEffect::Awake() {
    _emitParams.SetStartSize(_size);
    _emitParams.SetStartLifetime(_lifeTime);
    _emitParams.SetStartColor(_color);
    if (PlayerColor* color = _playerColor.Get())
        _subscription = color->PlayerColorDidChangeEvent.Add(
            *this, [this](ZorbinColor, bool initial) { OnPlayerColorDidChange(initial); });
}

void PlayerColorSwitchEffect::OnPlayerColorDidChange(bool initialChange) {
    // The first colour set on the player arrives through the same event and must not puff.
    if (initialChange) return;
    ParticleSystem* ps = _switchPS.Get();
    const Rigidbody2D* body = _playerRigidbody2D.Get();
    if (!ps || !body) return;
    const glm::vec2 p = body->Position();
    // At a steady 10 units/s the particle leaves at 9, so with nothing slowing it, it ends its 0.5
    // s life half a unit behind.
    const glm::vec2 v = body->Velocity() * kVelocityFactor;
    _emitParams.SetVelocity({v.x, v.y, 0.0f});
    EffectParticles::EmitAtWorldPoint(*ps, _emitParams, {p.x, p.y, 0.0f});
}

}  // namespace zorbin
