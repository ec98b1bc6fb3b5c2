#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin {

class LateColorSwitchBoost;
class Rigidbody2D;

// A short burst just ahead of the zorbin when a late colour switch pays off: one particle
// every third physics step for `_duration`.
class LateColorSwitchBoostEffect final : public Component {
public:
    void Start() override;

    Handle<ParticleSystem> _particleSystem;
    Handle<LateColorSwitchBoost> _lateColorSwitchBoost;
    Handle<Rigidbody2D> _playerRigidbody2D;
    float _size = 4.0f;
    float _lifeTime = 0.8f;
    // Seconds of the zorbin's travel the burst is placed ahead of it.
    float _offsetXMul = 0.1f;
    float _duration = 0.2f;

private:
    Routine SpawnParticles();
    glm::vec3 OnUnitSphere();

    ParticleSystem::EmitParams _emitParams;
    Subscription _subscription;
    Random _random{0xb0057u};
};

}  // namespace zorbin
