#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/Achievement.h"
#include "game/data/GameCenterDynamicData.h"
#include "game/services/LeaderboardItem.h"

namespace zorbin {

// Facade of the iOS game service. Its message handlers are the entry points a native layer would
// call; on this target its score operations do nothing and no message arrives, while the
// achievements go to the local game service, which keeps them unlocked across runs, and loading
// them answers at once with what it keeps.
class GameCenterManager final : public PersistentSingleton<GameCenterManager> {
public:
    static constexpr const char* kGameCenterDynamicDataFileName = "GameCenter.dat";
    static constexpr const char* kGameCenterDynamicDataKey = "GameCenterDynamicData";  // declared; unused

    using RetrieveScoresInLeaderboardDelegate =
        std::function<void(bool error, const std::string& leaderboardID, const std::vector<LeaderboardItem>& friendsLeaderboard,
                           const std::vector<LeaderboardItem>& everyoneLeaderboard)>;

    // The cache starts empty (it is never read back) and is written to the data folder on quit.
    void OnApplicationQuit() override;

    // Score side: nothing to reach on this target.
    void Init() {}
    void RetrieveTop3ScoresInLeaderboard(const std::string& /*leaderboardID*/, RetrieveScoresInLeaderboardDelegate) {}
    void Retrieve3ScoresAroundCurrentPlayerInLeaderboard(const std::string& /*leaderboardID*/,
                                                         RetrieveScoresInLeaderboardDelegate) {}
    void ReportScore(const std::string& leaderboardID, int32_t score);
    void PresentGameCenterViewController() {}
    void PresentLeaderboardViewController(const std::string& /*leaderboardID*/) {}
    bool IsLocalPlayerAuthenticated() const { return _authenticated; }

    // Messages of the native layer: {"error", "leaderboardID", "friendScores", "globalScores"}
    // with entries {"playerDisplayName", "score", "formattedScore", "isLocalPlayer", "rank"}; and
    // {"error", "score", "leaderboardID"} for a submission.
    void RetrieveTop3ScoresInLeaderboardHandler(std::string_view message);
    void Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(std::string_view message);
    void ReportScoreHandler(std::string_view message);
    void LocalPlayerAuthenticatedHandler();
    void LocalPlayerNotAuthenticatedHandler();

    // Pending completions by leaderboard, answered last in, first out.
    std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>> retrieveTop3ScoreInLeaderboardCompletions;
    std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>
        retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions;

    Event<> LocalPlayerDidAuthenticateEvent;
    Event<> LocalPlayerDidUnauthenticateEvent;

    // An empty identifier is ignored; a report of 100 percent unlocks the achievement.
    void ReportAchievement(std::string_view achievementID, float percent);
    // Takes the achievements kept by the service as the last loaded ones and raises
    // AchievementsWereLoadedEvent with them.
    void LoadAchievements();
    void ResetAchievements();

    // message: a JSON array of {"identifier": string, "percentComplete": number}.
    void LoadAchievementsHandler(std::string_view message);

    const std::vector<Achievement>& LastLoadedAchievements() const {
        return _gameCenterDynamicData.LastLoadedAchievements();
    }
    GameCenterDynamicData& CacheData() { return _gameCenterDynamicData; }

    Event<const std::vector<Achievement>&> AchievementsWereLoadedEvent;

private:
    void DeliverScores(std::string_view message,
                       std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>& completions,
                       const char* mapName);

    GameCenterDynamicData _gameCenterDynamicData;
    bool _authenticated = false;
};

}  // namespace zorbin
