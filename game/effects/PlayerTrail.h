#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class PlayerController;
class VexaTrail;

// Restarts the zorbin's ribbon when it is teleported (to a checkpoint), so no streak is drawn
// across the jump.
class PlayerTrail final : public Component {
public:
    // Restarts the ribbon at the end of this frame, once the teleport has placed the zorbin.
    void ResetTrail();

    void Start() override;

    Handle<VexaTrail> _trail;
    Handle<PlayerController> _playerController;

private:
    Routine ResetTrailRoutine();

    Subscription _teleportSubscription;
};

}  // namespace zorbin
