#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace zorbin {

class GroundedCheck;

// One dust particle per physics step where the zorbin touches a floor; the emitter is on the
// same object.
class GroundMovementPS final : public Component {
public:
    // Steeper surfaces (degrees from up) raise no dust.
    static constexpr float kMaxFloorAngle = 40.0f;
    // Lifts the dust off the surface so it is not cut by it.
    static constexpr float kSurfaceOffset = 0.03f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    Handle<GroundedCheck> _groundCheck;
    // Carried by the authored scenes; nothing reads it.
    int _numberOfConsecutivePossiteveGroundChecks = 0;

private:
    ParticleSystem* _particleSystem = nullptr;
    ParticleSystem::EmitParams _emitParams;
};

}  // namespace zorbin
