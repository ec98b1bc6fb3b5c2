#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// Submits finish times (milliseconds) to the game service's leaderboards. No service is
// reachable from this build, so submissions are kept in order for the session (the replay
// report and tests read them) and go nowhere else.
class LeaderboardsManager final : public PersistentSingleton<LeaderboardsManager> {
public:
    struct Submission {
        std::string leaderboardID;
        int32_t score;
    };

    void ReportScore(const std::string& leaderboardID, int32_t score);
    const std::vector<Submission>& Submissions() const { return _submissions; }

private:
    std::vector<Submission> _submissions;
};

}  // namespace zorbin
