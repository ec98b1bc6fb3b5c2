#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin {

class SpeedUpPickupPlayerBoost;
class Transform;

// One large puff at the zorbin when a skating boost ends and it is back on its feet.
class SkatingRunningSwitchEffect final : public Component {
public:
    void Start() override;

    Handle<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    Handle<ParticleSystem> _switchToRunningPS;
    Transform* _playerTransform = nullptr;
    float _switchToRunningParticleSize = 2.0f;
    float _switchToRunningParticleLifeTime = 1.0f;
    Color _switchToRunningParticleColor = Color::White();

private:
    void OnSkatingDidFinish();

    ParticleSystem::EmitParams _emitParams;
    Subscription _subscription;
};

}  // namespace zorbin
