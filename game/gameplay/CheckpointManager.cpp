#include "game/gameplay/CheckpointManager.h"

#include "game/gameplay/Checkpoint.h"

namespace zorbin {

void CheckpointManager::RegisterCheckpoint(Checkpoint& checkpoint) {
    _subscriptions.push_back(checkpoint.CheckpointWasHitByPlayerEvent.Add(
        *this, [this](Checkpoint& hit) { _lastCheckpoint = Handle<Checkpoint>(&hit); }));
}

}  // namespace zorbin
