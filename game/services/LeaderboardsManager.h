#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/LeaderboardScope.h"
#include "game/services/CombinedLeaderboard.h"
#include "game/services/LocalGameService.h"

namespace zorbin {

// Finish times to the game service's leaderboards (milliseconds), and the two short lists per
// level the screens show, loaded together and kept for kMaxCacheTime seconds of real time.
// At most one load is in flight: a newer request replaces the remembered one.
class LeaderboardsManager final : public PersistentSingleton<LeaderboardsManager> {
public:
    static constexpr float kMaxCacheTime = 300.0f;
    using LeaderboardScope = zorbin::LeaderboardScope;

    using Completion = std::function<void(bool error, const std::string& leaderboardID, const CombinedLeaderboard*)>;

    struct Submission {
        std::string leaderboardID;
        int32_t score;
    };

    void OnDestroy() override;

    // A missing identifier (a level without a leaderboard) or a negative score is not submitted.
    // The run, when given, is kept beside the score.
    void ReportScore(const std::string& leaderboardID, int32_t score, const RunRecord* run = nullptr);
    // This run's submissions in order (the replay report and tests read them).
    const std::vector<Submission>& Submissions() const { return _submissions; }

    void Load3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID, bool onlyFromCache,
                                                     Completion completion);
    const CombinedLeaderboard* Cached(const std::string& leaderboardID) const;

private:
    void Listen(bool on);
    void HandleScoresLoaded(const std::string& leaderboardID, LocalGameService::CollectionEnum collection,
                            const std::vector<GameServiceScore>& scores);
    void HandleScoresLoadFailed(const std::string& leaderboardID, const std::string& error);

    std::vector<Submission> _submissions;
    std::map<std::string, CombinedLeaderboard, std::less<>> _leaderboards;
    std::vector<GameServiceScore> socialScores;
    std::string currentLeaderboardLoading;
    Completion completionCallback;
    bool _waitingForEveryone = false;
    Subscription _loadedToken;
    Subscription _failedToken;
    bool _listening = false;
};

}  // namespace zorbin
