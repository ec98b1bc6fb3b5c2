/*
 * Emits one particle at the player's position per jump, choosing the emitter by how many jumps
 * were made since the ground. Start fills one set of emit parameters per emitter, and each jump
 * changes only the position in them.
 */
#include "game/effects/JumpingEffect.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/PlayerJump.h"

namespace zorbin {

namespace {
// Start values hold simulation-space positions; local emitters get the point in their frame.
void EmitAt(ParticleSystem& ps, ParticleSystem::EmitParams& params, const glm::vec3& world) {
    const bool local = ps.Settings().simulationSpace == ParticleSimulationSpace::Local;
    params.SetPosition(local ? ps.GetTransform().InverseTransformPoint(world) : world);
    ps.Emit(params, 1);
}
}  // namespace

// Size, lifetime and colour are copied here once, so changing those fields later has no effect on
// the puffs.
void JumpingEffect::Start() {
    _emitParams0.SetStartSize(_jump0ParticleSize);
    _emitParams0.SetStartLifetime(_lifeTime);
    _emitParams0.SetStartColor(_color);
    _emitParams1.SetStartSize(_jump1ParticleSize);
    _emitParams1.SetStartLifetime(_lifeTime);
    _emitParams1.SetStartColor(_color);
    if (PlayerJump* jump = _playerJump.Get())
        _subscription = jump->PlayerDidJumpEvent.Add(*this, [this](int) { OnPlayerDidJump(); });
}

void JumpingEffect::OnPlayerDidJump() {
    const PlayerJump* jump = _playerJump.Get();
    if (!jump || !_playerTransform) return;
    const glm::vec3 pos = _playerTransform->Position();
    // A ground jump is recognised by a count of 0, so the event has to arrive before that jump is
    // counted; otherwise it would use the air-jump emitter.
    if (jump->NumberOfJumpsSinceGrounded() == 0) {
        if (ParticleSystem* ps = _jump0PS.Get()) EmitAt(*ps, _emitParams0, pos);
    } else if (ParticleSystem* ps = _jump1PS.Get()) {
        EmitAt(*ps, _emitParams1, pos);
    }
}

}  // namespace zorbin
