#include "game/gameplay/CheckpointManager.h"

#include "game/gameplay/Checkpoint.h"

namespace zorbin {

void CheckpointManager::RegisterCheckpoint(Checkpoint& checkpoint) {
    checkpoint.CheckpointWasHitByPlayerEvent.Add([this](Checkpoint& hit) { _lastCheckpoint = Handle<Checkpoint>(&hit); });
}

}  // namespace zorbin
