#pragma once

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/core/Singleton.h"

namespace zorbin {

class ParticleSystem;

// Scene-wide shader inputs: four fresh random numbers in "_Random01" every frame, and the
// shared circle emitter that coins, crystals and speed-up pickups take when they start.
class GlobalEffects final : public Singleton<GlobalEffects> {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    ParticleSystem* CirclePS() const { return _circlePS.Get(); }

    int _random01ID = -1;
    // Made on this object when the scene sets none.
    Handle<ParticleSystem> _circlePS;

private:
    Random _random{0x2545F491u};
};

}  // namespace zorbin
