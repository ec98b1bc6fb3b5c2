#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin {

class PlayerJump;
class Transform;

// A puff where the zorbin jumps: one emitter for the ground jump, another for air jumps.
class JumpingEffect final : public Component {
public:
    void Start() override;

    Handle<ParticleSystem> _jump0PS;
    Handle<ParticleSystem> _jump1PS;
    Handle<PlayerJump> _playerJump;
    Transform* _playerTransform = nullptr;
    float _jump0ParticleSize = 1.0f;
    float _jump1ParticleSize = 1.0f;
    float _lifeTime = 1.0f;
    Color _color = Color::White();

private:
    void OnPlayerDidJump();

    ParticleSystem::EmitParams _emitParams0;
    ParticleSystem::EmitParams _emitParams1;
    Subscription _subscription;
};

}  // namespace zorbin
