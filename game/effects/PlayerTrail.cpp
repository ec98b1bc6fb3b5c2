#include "game/effects/PlayerTrail.h"

#include "game/effects/VexaTrail.h"
#include "game/gameplay/PlayerController.h"

namespace zorbin {

void PlayerTrail::Start() {
    if (PlayerController* controller = _playerController.Get()) {
        _teleportToken = controller->PlayerDidTeleportEvent.Add([this] { ResetTrail(); });
        _subscribed = controller;
    }
}

void PlayerTrail::OnDestroy() {
    if (PlayerController* controller = _subscribed.Get()) controller->PlayerDidTeleportEvent.Remove(_teleportToken);
    _subscribed.Reset();
}

void PlayerTrail::ResetTrail() { StartCoroutine(ResetTrailRoutine()); }

Routine PlayerTrail::ResetTrailRoutine() {
    co_await WaitForEndOfFrame{};
    if (VexaTrail* trail = _trail.Get()) trail->ResetTrail();
}

}  // namespace zorbin
