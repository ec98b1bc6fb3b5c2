/*
 * Submits scores, and loads a leaderboard in two steps, the player's own scores and then
 * everyone's, which become one cached CombinedLeaderboard.
 * Load3ScoresAroundCurrentPlayerInLeaderboard asks for the Social list; HandleScoresLoaded keeps
 * it, asks for the Public list and, when that arrives, fills the cache and calls the completion.
 * The remembered identifier, the callback and _waitingForEveryone describe the one request in
 * flight, and the service's events are subscribed to for its duration.
 */
#include "game/services/LeaderboardsManager.h"

#include "engine/core/Log.h"

namespace zorbin {

void LeaderboardsManager::ReportScore(const std::string& leaderboardID, int32_t score, const RunRecord* run) {
    if (leaderboardID.empty()) return;  // a level without a leaderboard (one played from a file)
    if (score < 0) {
        Log::Warning("LeaderboardsManager: did not submit the score " + std::to_string(score) + " to \"" + leaderboardID + "\"");
        return;
    }
    // Recorded even when no service is there to take it.
    _submissions.push_back({leaderboardID, score});
    if (LocalGameService* service = LocalGameService::Instance()) service->SubmitScore(leaderboardID, score, run);
}

// Ignores the age of the entry. The pointer stays valid across later loads, which overwrite the
// entry in place.
const CombinedLeaderboard* LeaderboardsManager::Cached(const std::string& leaderboardID) const {
    auto it = _leaderboards.find(leaderboardID);
    return it == _leaderboards.end() ? nullptr : &it->second;
}

void LeaderboardsManager::Load3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID,
                                                                      bool onlyFromCache, Completion completion) {
    if (const CombinedLeaderboard* cached = Cached(leaderboardID); cached && cached->TimeSinceCreated() <= kMaxCacheTime) {
        if (completion) completion(false, leaderboardID, cached);
        return;
    }
    // A cache miss here ends without calling the completion.
    if (onlyFromCache) return;
    LocalGameService* service = LocalGameService::Instance();
    if (!service || !service->IsAuthenticated()) {
        if (completion) completion(true, leaderboardID, nullptr);
        if (!service) return;
    }
    Listen(true);
    currentLeaderboardLoading = leaderboardID;
    // A callback still waiting from a replaced request is dropped here uncalled.
    completionCallback = std::move(completion);
    socialScores.clear();
    _waitingForEveryone = false;
    service->LoadScores(leaderboardID, LocalGameService::CollectionEnum::Social);
}

void LeaderboardsManager::HandleScoresLoaded(const std::string& leaderboardID, LocalGameService::CollectionEnum collection,
                                             const std::vector<GameServiceScore>& scores) {
    // Answers to a request that a newer one replaced are not this request's lists.
    if (leaderboardID != currentLeaderboardLoading) return;
    LocalGameService* service = LocalGameService::Instance();
    if (!_waitingForEveryone) {
        if (collection != LocalGameService::CollectionEnum::Social || !service) return;
        socialScores = scores;
        _waitingForEveryone = true;
        service->LoadScores(leaderboardID, LocalGameService::CollectionEnum::Public);
        return;
    }
    // Asking twice for the same leaderboard before the first answer queues two Social lists; the
    // second arrives in this phase and is skipped.
    if (collection != LocalGameService::CollectionEnum::Public) return;
    Listen(false);
    _waitingForEveryone = false;
    auto& entry = _leaderboards[leaderboardID];
    entry = CombinedLeaderboard(std::move(socialScores), scores);
    socialScores.clear();
    const std::string id = currentLeaderboardLoading;
    currentLeaderboardLoading.clear();
    // The request's state is cleared and the callback moved out before the call, so a completion
    // that starts another load does not have its new identifier and callback wiped.
    Completion completion = std::move(completionCallback);
    completionCallback = nullptr;
    if (completion) completion(false, id, &entry);
}

// A failure in either step drops the whole request: the completion is not called, and an older
// cache entry stays as it was.
void LeaderboardsManager::HandleScoresLoadFailed(const std::string& leaderboardID, const std::string& error) {
    if (leaderboardID != currentLeaderboardLoading) return;
    Log::Warning("LeaderboardsManager: loading \"" + leaderboardID + "\" failed: " + error);
    // The service's failure ends the request without an answer; the screens keep what they show.
    Listen(false);
    _waitingForEveryone = false;
    currentLeaderboardLoading.clear();
    completionCallback = nullptr;
}

void LeaderboardsManager::Listen(bool on) {
    LocalGameService* service = LocalGameService::IsSingletonAvailable() ? LocalGameService::Instance() : nullptr;
    if (on == _listening || !service) return;
    _listening = on;
    if (on) {
        _loadedToken = service->ScoresLoadedEvent.Add(
            [this](const std::string& id, LocalGameService::CollectionEnum c, const std::vector<GameServiceScore>& s) {
                HandleScoresLoaded(id, c, s);
            });
        _failedToken = service->ScoresLoadFailedEvent.Add(
            [this](const std::string& id, const std::string& e) { HandleScoresLoadFailed(id, e); });
    } else {
        _loadedToken.Reset();
        _failedToken.Reset();
    }
}

void LeaderboardsManager::OnDestroy() {
    Listen(false);
    PersistentSingleton<LeaderboardsManager>::OnDestroy();
}

}  // namespace zorbin
