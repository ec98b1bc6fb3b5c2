#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/core/Singleton.h"

namespace zorbin {

class Checkpoint;

// Remembers the checkpoint touched last: the respawn point.
class CheckpointManager final : public Singleton<CheckpointManager> {
public:
    void RegisterCheckpoint(Checkpoint& checkpoint);
    Checkpoint* LastCheckpoint() const { return _lastCheckpoint.Get(); }
    // The respawn point before any touch (practice from a checkpoint).
    void SetLastCheckpoint(Checkpoint& checkpoint) { _lastCheckpoint = Handle<Checkpoint>(&checkpoint); }

    // The first touch of each checkpoint in this attempt (a split), with how many were reached.
    Event<Checkpoint&, int> CheckpointReachedEvent;

private:
    Handle<Checkpoint> _lastCheckpoint;
    std::vector<const Checkpoint*> _reached;
    std::vector<Subscription> _subscriptions;
};

}  // namespace zorbin
