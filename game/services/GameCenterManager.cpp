/*
 * Turns JSON messages and direct calls into cached achievements, score completions and events.
 * Achievement calls go to LocalGameService and the results are kept in _gameCenterDynamicData,
 * which also stores scores whose submission failed. Score messages are matched by leaderboard to a
 * waiting completion in one of two maps, both served by DeliverScores. Each message is checked in
 * full before any state changes, so an unreadable one leaves only a warning in the log. On quit
 * the cached data is written to the data folder.
 */
#include "game/services/GameCenterManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "game/data/SerializationHelpers.h"
#include "game/services/LocalGameService.h"

namespace zorbin {

// Partial progress is dropped: 99.9 does nothing. The negated comparison also turns away NaN,
// which percent < 100 would let through.
void GameCenterManager::ReportAchievement(std::string_view achievementID, float percent) {
    if (achievementID.empty() || !(percent >= 100.0f)) return;
    if (LocalGameService* service = LocalGameService::Instance()) service->UnlockAchievement(std::string(achievementID));
}

// Without a service the previous list stays and no event is raised, so listeners cannot count on
// an answer.
void GameCenterManager::LoadAchievements() {
    LocalGameService* service = LocalGameService::Instance();
    if (!service) return;
    _gameCenterDynamicData.SetLastLoadedAchievements(service->Achievements());
    AchievementsWereLoadedEvent.Invoke(_gameCenterDynamicData.LastLoadedAchievements());
}

// The cached list is emptied even when there is no service, and no event tells listeners about it.
void GameCenterManager::ResetAchievements() {
    if (LocalGameService* service = LocalGameService::Instance()) service->ResetAchievements();
    _gameCenterDynamicData.SetLastLoadedAchievements({});
}

// All or nothing: entries are gathered in a local list, and a single bad one discards the whole
// message, leaving the cached achievements as they were.
void GameCenterManager::LoadAchievementsHandler(std::string_view message) {
    std::string error;
    auto j = Json::Parse(message, error, 4);
    if (!j || !j->is_array()) {
        Log::Warning("GameCenterManager: ignored an unreadable achievements message");
        return;
    }
    std::vector<Achievement> achievements;
    for (const auto& e : *j) {
        float percent = 0.0f;
        auto id = e.is_object() ? e.find("identifier") : e.end();
        auto pc = e.is_object() ? e.find("percentComplete") : e.end();
        if (!e.is_object() || id == e.end() || !id->is_string() || pc == e.end() || !Json::ToFloat(*pc, percent)) {
            Log::Warning("GameCenterManager: ignored an unreadable achievements message");
            return;
        }
        // to_chars writes no terminator, so one byte is held back for it.
        char text[32];
        *std::to_chars(text, text + sizeof text - 1, percent).ptr = '\0';
        Log::Info("Loaded achievements " + id->get<std::string>() + " " + text);
        achievements.emplace_back(id->get<std::string>(), percent);
    }
    _gameCenterDynamicData.SetLastLoadedAchievements(std::move(achievements));
    AchievementsWereLoadedEvent.Invoke(_gameCenterDynamicData.LastLoadedAchievements());
}

void GameCenterManager::ReportScore(const std::string& leaderboardID, int32_t /*score*/) {
    if (leaderboardID.empty()) return;
    // No native service on this target.
}

namespace {

// Entries are appended as they are read, so out may be partly filled when this returns false; the
// caller must then discard it.
bool ReadItems(const nlohmann::json& list, std::vector<LeaderboardItem>& out) {
    if (!list.is_array()) return false;
    for (const auto& e : list) {
        if (!e.is_object()) return false;
        auto name = e.find("playerDisplayName"), formatted = e.find("formattedScore");
        auto score = e.find("score"), local = e.find("isLocalPlayer"), rank = e.find("rank");
        std::int32_t s = 0, l = 0, r = 0;
        if (name == e.end() || !name->is_string() || formatted == e.end() || !formatted->is_string() ||
            score == e.end() || !Json::ToInt32(*score, s) || local == e.end() || !Json::ToInt32(*local, l) ||
            rank == e.end() || !Json::ToInt32(*rank, r))
            return false;
        // isLocalPlayer arrives as a number, and any value but 0 counts as true.
        out.emplace_back(name->get<std::string>(), s, formatted->get<std::string>(), l != 0, r);
    }
    return true;
}

}  // namespace

// Finds the leaderboard, then its waiting completion, then reads both lists, and only then takes
// the completion off. A message that fails on the way leaves the completion waiting. Both lists
// must be present and readable even when error is not 0.
void GameCenterManager::DeliverScores(std::string_view message,
                                      std::map<std::string, std::vector<RetrieveScoresInLeaderboardDelegate>>& completions,
                                      const char* mapName) {
    std::string parseError;
    auto j = Json::Parse(message, parseError, 6);
    // The default iterator is only a placeholder for a message that is not an object; the check
    // below rejects that case before comparing id.
    auto id = j && j->is_object() ? j->find("leaderboardID") : nlohmann::json::iterator();
    if (!j || !j->is_object() || id == j->end() || !id->is_string()) {
        Log::Warning("GameCenterManager: ignored an unreadable scores message");
        return;
    }
    const std::string leaderboardID = id->get<std::string>();
    auto pending = completions.find(leaderboardID);
    // An answered leaderboard keeps its entry with an empty vector, so finding the key is not
    // enough.
    if (pending == completions.end() || pending->second.empty()) {
        Log::Warning(std::string(mapName) + " does not exist for specified leaderboard: " + leaderboardID);
        return;
    }
    std::int32_t error = 0;
    std::vector<LeaderboardItem> friends, everyone;
    auto e = j->find("error"), f = j->find("friendScores"), g = j->find("globalScores");
    if (e == j->end() || !Json::ToInt32(*e, error) || f == j->end() || !ReadItems(*f, friends) || g == j->end() ||
        !ReadItems(*g, everyone)) {
        Log::Warning("GameCenterManager: ignored an unreadable scores message");
        return;
    }
    // Moved out and removed before the call, so a completion that queues a new request for the
    // same leaderboard does not disturb the one running. With requests A and then B waiting, the
    // first message answers B.
    RetrieveScoresInLeaderboardDelegate completion = std::move(pending->second.back());
    pending->second.pop_back();
    // An empty delegate still uses up its message.
    if (completion) completion(error != 0, leaderboardID, friends, everyone);
}

void GameCenterManager::RetrieveTop3ScoresInLeaderboardHandler(std::string_view message) {
    DeliverScores(message, retrieveTop3ScoreInLeaderboardCompletions, "retrieveTop3ScoreInLeaderboardCompletions");
}

void GameCenterManager::Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(std::string_view message) {
    DeliverScores(message, retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions,
                  "retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions");
}

void GameCenterManager::ReportScoreHandler(std::string_view message) {
    std::string parseError;
    auto j = Json::Parse(message, parseError, 4);
    std::int32_t error = 0, score = 0;
    auto e = j && j->is_object() ? j->find("error") : nlohmann::json::iterator();
    // contains has to come before the [] access, which would add a null member for a missing key.
    if (!j || !j->is_object() || e == j->end() || !Json::ToInt32(*e, error) || !j->contains("score") ||
        !Json::ToInt32((*j)["score"], score) || !j->contains("leaderboardID") || !(*j)["leaderboardID"].is_string()) {
        Log::Warning("GameCenterManager: ignored an unreadable score report");
        return;
    }
    // A failed submission is kept (the latest per leaderboard) and sent again at the next sign-in.
    if (error != 0) _gameCenterDynamicData.AddNonSubmittedScore((*j)["leaderboardID"].get<std::string>(), score);
}

void GameCenterManager::LocalPlayerAuthenticatedHandler() {
    _authenticated = true;
    // A copy, so clearing the stored scores does not empty the list being walked, and a score
    // stored again during the loop is not wiped.
    const auto pending = _gameCenterDynamicData.NonSubmittedScores();
    _gameCenterDynamicData.ClearNonSubmittedScores();
    for (const auto& [id, score] : pending) ReportScore(id, score);
    // Raised last, when IsLocalPlayerAuthenticated already returns true for the listeners.
    LocalPlayerDidAuthenticateEvent.Invoke();
}

void GameCenterManager::LocalPlayerNotAuthenticatedHandler() {
    _authenticated = false;
    LocalPlayerDidUnauthenticateEvent.Invoke();
}

// If the data folder cannot be had, nothing is written and nothing is logged; a failed write only
// gives a warning.
void GameCenterManager::OnApplicationQuit() {
    auto folder = DataFolder::Ensure();
    if (!folder) return;
    std::string error;
    if (!SerializationHelpers::SerializeObjectToFile(*folder / kGameCenterDynamicDataFileName, _gameCenterDynamicData, error))
        Log::Warning("GameCenterManager: could not write " + std::string(kGameCenterDynamicDataFileName) + ": " + error);
}

}  // namespace zorbin
