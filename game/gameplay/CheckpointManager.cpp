/*
 * Subscribes to checkpoints and turns their touches into a respawn point and splits.
 */
#include "game/gameplay/CheckpointManager.h"

#include <algorithm>

#include "game/gameplay/Checkpoint.h"

namespace zorbin {

void CheckpointManager::RegisterCheckpoint(Checkpoint& checkpoint) {
    _subscriptions.push_back(checkpoint.CheckpointWasHitByPlayerEvent.Add(
        *this, [this](Checkpoint& hit) {
            // Set before the duplicate test, so touching an earlier checkpoint again moves the
            // respawn point back.
            _lastCheckpoint = Handle<Checkpoint>(&hit);
            if (std::find(_reached.begin(), _reached.end(), &hit) != _reached.end()) return;
            _reached.push_back(&hit);
            CheckpointReachedEvent.Invoke(hit, static_cast<int>(_reached.size()));
        }));
    _reached.reserve(_subscriptions.size());
}

}  // namespace zorbin
