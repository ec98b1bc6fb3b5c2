#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class PlayerColor;
class Rigidbody2D;

// A large, half-transparent particle that travels on with the zorbin on every colour switch
// the player makes (not on the colour a level or respawn sets).
class PlayerColorSwitchEffect final : public Component {
public:
    // The puff lags a little behind the zorbin as it travels.
    static constexpr float kVelocityFactor = 0.9f;

    void Awake() override;

    Handle<PlayerColor> _playerColor;
    Handle<ParticleSystem> _switchPS;
    Handle<Rigidbody2D> _playerRigidbody2D;
    float _size = 3.0f;
    float _lifeTime = 0.5f;
    Color _color{1.0f, 1.0f, 1.0f, 0.6f};

private:
    void OnPlayerColorDidChange(bool initialChange);

    ParticleSystem::EmitParams _emitParams;
    Subscription _subscription;
};

}  // namespace zorbin
