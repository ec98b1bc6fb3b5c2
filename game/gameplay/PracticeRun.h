#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "game/core/Singleton.h"
#include "game/services/RunRecord.h"

namespace zorbin {

class Checkpoint;

// Practice of a finished level from a checkpoint its best run reached: the attempt begins as a
// respawn at that checkpoint would, deaths respawn there, and the restart key starts it there
// again at once. Which checkpoint a split was taken at is read from the best run's own path.
class PracticeRun final : public Singleton<PracticeRun> {
public:
    // Where the run stood when it took split `split`; empty for a split it does not have.
    static std::optional<glm::vec2> SplitPosition(const RunRecord& run, int split);

    // Called when the attempt begins, after the player stands at the level's start.
    void StartAtCheckpoint();
    void Update() override;

    Checkpoint* PracticeCheckpoint() const { return _checkpoint.Get(); }

private:
    Handle<Checkpoint> _checkpoint;
};

}  // namespace zorbin
