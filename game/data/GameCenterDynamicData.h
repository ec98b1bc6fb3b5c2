#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/Achievement.h"

namespace zorbin {

// The leaderboard service's cache: scores whose submission failed (one per leaderboard, the
// latest wins) and the achievements as last loaded.
class GameCenterDynamicData final {
public:
    const std::map<std::string, std::int32_t>& NonSubmittedScores() const { return _nonSubmittedScores; }
    void AddNonSubmittedScore(const std::string& leaderboardID, std::int32_t score) {
        _nonSubmittedScores[leaderboardID] = score;
    }
    void ClearNonSubmittedScores() { _nonSubmittedScores.clear(); }

    const std::vector<Achievement>& LastLoadedAchievements() const { return _lastLoadedAchievements; }
    void SetLastLoadedAchievements(std::vector<Achievement> achievements) {
        _lastLoadedAchievements = std::move(achievements);
    }

private:
    std::map<std::string, std::int32_t> _nonSubmittedScores;
    std::vector<Achievement> _lastLoadedAchievements;
};

}  // namespace zorbin
