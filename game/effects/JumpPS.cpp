/*
 * Plays a single particle at the player's position for each jump event received after Start.
 */
#include "game/effects/JumpPS.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/PlayerJump.h"

namespace zorbin {

void JumpPS::Start() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (PlayerJump* jump = _playerJump.Get())
        _subscription = jump->PlayerDidJumpEvent.Add(*this, [this](int) { OnPlayerDidJump(); });
}

void JumpPS::OnPlayerDidJump() {
    if (!_particleSystem || !_playerTransform) return;
    // The move comes before the emit, so the puff appears at this jump's position and not at the
    // last one's.
    _particleSystem->GetTransform().SetPosition(_playerTransform->Position());
    _particleSystem->Emit(1);
}

}  // namespace zorbin
