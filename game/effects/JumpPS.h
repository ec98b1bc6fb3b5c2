#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class ParticleSystem;
class PlayerJump;
class Transform;

// Moves the emitter on its own object to the zorbin and puffs once on every jump.
class JumpPS final : public Component {
public:
    void Start() override;

    Handle<PlayerJump> _playerJump;
    Transform* _playerTransform = nullptr;

private:
    void OnPlayerDidJump();

    ParticleSystem* _particleSystem = nullptr;
    Subscription _subscription;
};

}  // namespace zorbin
