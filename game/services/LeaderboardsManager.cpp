#include "game/services/LeaderboardsManager.h"

namespace zorbin {

void LeaderboardsManager::ReportScore(const std::string& leaderboardID, int32_t score) {
    _submissions.push_back({leaderboardID, score});
}

}  // namespace zorbin
