#include "game/effects/JumpPS.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/PlayerJump.h"

namespace zorbin {

void JumpPS::Start() {
    _particleSystem = GetComponent<ParticleSystem>();
    if (PlayerJump* jump = _playerJump.Get()) _token = jump->PlayerDidJumpEvent.Add([this](int) { OnPlayerDidJump(); });
}

void JumpPS::OnDestroy() {
    if (PlayerJump* jump = _playerJump.Get(); jump && _token) jump->PlayerDidJumpEvent.Remove(_token);
    _token = 0;
}

void JumpPS::OnPlayerDidJump() {
    if (!_particleSystem || !_playerTransform) return;
    _particleSystem->GetTransform().SetPosition(_playerTransform->Position());
    _particleSystem->Emit(1);
}

}  // namespace zorbin
