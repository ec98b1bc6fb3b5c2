/*
 * Turns the controller's teleport event into a delayed ribbon restart, run as a coroutine.
 */
#include "game/effects/PlayerTrail.h"

#include "game/effects/VexaTrail.h"
#include "game/gameplay/PlayerController.h"

namespace zorbin {

void PlayerTrail::Start() {
    if (PlayerController* controller = _playerController.Get())
        _teleportSubscription = controller->PlayerDidTeleportEvent.Add(*this, [this] { ResetTrail(); });
}


void PlayerTrail::ResetTrail() { StartCoroutine(ResetTrailRoutine()); }

Routine PlayerTrail::ResetTrailRoutine() {
    co_await WaitForEndOfFrame{};
    // The handle is resolved after the wait, because the ribbon may have gone by then.
    if (VexaTrail* trail = _trail.Get()) trail->ResetTrail();
}

}  // namespace zorbin
