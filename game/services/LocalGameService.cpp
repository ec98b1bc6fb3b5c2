/*
 * Plays the part of an online game service on this device: it keeps scores, run records and
 * achievements in its own PreferenceStore file and treats each player profile as one player. Open
 * loads and checks that file into _scores and _runs, two lists per leaderboard whose equal
 * positions belong to the same submission. SubmitScore extends both and writes them back.
 * LoadScores only queues; Update answers through events, so a caller must be subscribed before
 * then. Without a store, scores live in memory for the run and achievements are not kept.
 */
#include "game/services/LocalGameService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameDataManager.h"

namespace zorbin {

namespace {

// Profiles are numbered from 0; the store holds at most this many (as the progress does).
constexpr std::int32_t kMaxProfiles = 64;
// The largest 32-bit signed value. ParseScores reads scores back as int32, so a larger one
// accepted here would make the whole file fail when it is next opened.
constexpr std::int64_t kMaxScore = 0x7fffffff;
constexpr const char* kBadScore = "a score is not [profile, milliseconds]";

std::string StampForFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::string ScoresKey(std::string_view leaderboardID) { return std::string(LocalGameService::kScoresKeyPrefix) + std::string(leaderboardID); }
std::string RunsKey(std::string_view leaderboardID) { return std::string(LocalGameService::kRunsKeyPrefix) + std::string(leaderboardID); }
std::string AchievementKey(std::string_view id) { return std::string(LocalGameService::kAchievementKeyPrefix) + std::string(id); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::filesystem::path LocalGameService::FilePath() const {
    // Beside the preference store: the data folder in the game, the test's folder in tests.
    return PreferenceStore::Shared().FilePath().parent_path() / kFileName;
}

LocalGameService::LocalGameService() = default;
LocalGameService::~LocalGameService() = default;

void LocalGameService::Awake() { Open(); }

void LocalGameService::Open() {
    // A file whose content this version cannot take (damaged inside a valid frame, or written by a
    // newer version) is moved aside like an unreadable store file and the next version is tried:
    // the backup, then nothing.
    for (int attempt = 0; attempt < 3; ++attempt) {
        _store = std::make_unique<PreferenceStore>(FilePath());
        std::string why;
        if (ReadContent(why)) return;
        const bool backup = _store->LoadSource() == PreferenceStore::LoadSourceEnum::Backup;
        const std::filesystem::path from = backup ? _store->BackupPath() : _store->FilePath();
        std::filesystem::path aside = from;
        aside += ".unreadable-" + StampForFileName();
        _store.reset();
        std::string error;
        if (FileIO::Rename(from, aside, error)) {
            Log::Warning("LocalGameService: " + from.string() + " cannot be read (" + why + "); kept it as " +
                         aside.string() + " and started without its scores");
        } else {
            Log::Warning("LocalGameService: " + from.string() + " cannot be read (" + why +
                         ") nor moved aside (" + error + "); scores are not kept in this run");
            // With _store left null, later submissions stay in memory and Save does nothing.
            _scores.clear();
            return;
        }
    }
    _scores.clear();
}

bool LocalGameService::ReadContent(std::string& why) {
    _scores.clear();
    _runs.clear();
    // An absent format counts as the current one, so a new, empty store passes; older formats are
    // read as they are.
    const std::int32_t format = _store->GetInt(kFormatKey, kFormat);
    if (format > kFormat) {
        why = "written by a newer version (format " + std::to_string(format) + ")";
        return false;
    }
    for (const auto& [key, value] : _store->Values()) {
        if (StartsWith(key, kScoresKeyPrefix)) {
            const auto* text = std::get_if<std::string>(&value);
            std::vector<StoredScore> scores;
            std::string parseError;
            if (!text || !ParseScores(*text, scores, parseError)) {
                why = (parseError == kBadScore ? "bad score in \"" : "bad scores of \"") + key + "\"";
                return false;
            }
            _scores.emplace(key.substr(kScoresKeyPrefix.size()), std::move(scores));
        } else if (StartsWith(key, kRunsKeyPrefix)) {
            // A damaged run costs only that run: the scores it sits beside matter more.
            const auto* text = std::get_if<std::string>(&value);
            std::string parseError;
            auto json = text ? Json::Parse(*text, parseError, 8) : std::nullopt;
            std::vector<nlohmann::json> runs;
            if (json && json->is_array())
                for (auto& e : *json) {
                    std::string runError;
                    // An unreadable run becomes a null placeholder rather than being left out,
                    // because runs are matched to scores by position.
                    runs.push_back(!e.is_null() && RunRecord::FromJson(e, runError) ? std::move(e) : nlohmann::json());
                }
            else
                Log::Warning("LocalGameService: the runs of \"" + key + "\" cannot be read; their scores stay");
            _runs.emplace(key.substr(kRunsKeyPrefix.size()), std::move(runs));
        } else if (StartsWith(key, kAchievementKeyPrefix) && !std::holds_alternative<float>(value)) {
            why = "bad value of \"" + key + "\"";
            return false;
        }
    }
    return true;
}

void LocalGameService::Save() {
    if (!_store) return;
    _store->SetInt(kFormatKey, kFormat);
    _store->Save();  // a failed save warns and keeps everything in memory for the next one
}

// Falls back to profile 0 without game data or with a number outside 0 to 63, which ParseScores
// would reject on reading.
std::int32_t LocalGameService::CurrentProfile() {
    GameDataManager* data = GameDataManager::Instance();
    const std::int32_t p = data ? data->GameDynamicData().CurrentPlayerNum() : 0;
    return p >= 0 && p < kMaxProfiles ? p : 0;
}

void LocalGameService::Authenticate() {
    _authenticated = true;
    AuthenticationSucceededEvent.Invoke("local-" + std::to_string(CurrentProfile()));
}

void LocalGameService::SignOut() {
    _authenticated = false;
    UserSignedOutEvent.Invoke();
}

void LocalGameService::SubmitScore(const std::string& leaderboardID, std::int64_t score, const RunRecord* run) {
    if (leaderboardID.empty() || score < 0 || score > kMaxScore) {
        Log::Warning("LocalGameService: refused the score " + std::to_string(score) + " for \"" + leaderboardID + "\"");
        return;
    }
    auto& scores = _scores[leaderboardID];
    const std::int32_t me = CurrentProfile();
    // Best means strictly faster than this profile's earlier times: after 61000 and 59000, a new
    // 59000 is not best and 58999 is. This is settled before the new score joins the list, or it
    // would be compared with itself.
    bool best = true;
    for (const StoredScore& s : scores)
        if (s.profile == me && s.score <= score) best = false;
    scores.push_back({me, score});
    auto& runs = _runs[leaderboardID];
    // Brings the runs level with the scores before this one, filling gaps with nulls, so the entry
    // added next lands at the new score's position. With three earlier scores and one stored run,
    // two nulls are added.
    runs.resize(scores.size() - 1);
    if (run) {
        RunRecord kept = *run;
        // Only a best run is kept with its path; earlier paths of this profile are then erased,
        // which limits what the file holds. A best score sent without a run leaves the older path
        // in place.
        if (!best) kept.path.clear();
        if (best)
            for (std::size_t i = 0; i < runs.size(); ++i)
                if (scores[i].profile == me && runs[i].is_object()) runs[i].erase("path");
        runs.push_back(kept.ToJson());
    } else {
        runs.emplace_back();
    }
    if (!_store) return;
    _store->SetString(ScoresKey(leaderboardID), ScoresText(scores));
    WriteRuns(leaderboardID);
    Save();
}

// Expects an open store, which SubmitScore checks. Nulls are written too, so positions survive a
// reload.
void LocalGameService::WriteRuns(const std::string& leaderboardID) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : StoredRuns(leaderboardID)) list.push_back(r);
    _store->SetString(RunsKey(leaderboardID), Json::Dump(list, -1));
}

// Picks the fastest of the current profile's runs that still have a path. It need not belong to
// the best score, as that may have come without a run. On equal times the earlier run wins.
std::optional<RunRecord> LocalGameService::BestRun(const std::string& leaderboardID) const {
    const std::int32_t me = CurrentProfile();
    const auto& scores = StoredScores(leaderboardID);
    const auto& runs = StoredRuns(leaderboardID);
    const nlohmann::json* best = nullptr;
    std::int64_t bestScore = 0;
    for (std::size_t i = 0; i < scores.size() && i < runs.size(); ++i)
        if (scores[i].profile == me && runs[i].is_object() && runs[i].contains("path") && (!best || scores[i].score < bestScore)) {
            best = &runs[i];
            bestScore = scores[i].score;
        }
    if (!best) return std::nullopt;
    std::string error;
    return RunRecord::FromJson(*best, error);
}

const std::vector<nlohmann::json>& LocalGameService::StoredRuns(const std::string& leaderboardID) const {
    static const std::vector<nlohmann::json> kNone;
    auto it = _runs.find(leaderboardID);
    return it == _runs.end() ? kNone : it->second;
}

// Accepts a list of pairs such as [[0,61234],[1,59000]]; an empty list is fine. One bad pair fails
// the whole text, and out may then hold the pairs before it, so the caller must discard it.
bool LocalGameService::ParseScores(const std::string& text, std::vector<StoredScore>& out, std::string& error) {
    std::string parseError;
    auto json = Json::Parse(text, parseError, 4);
    if (!json || !json->is_array()) {
        error = "scores are not a list";
        return false;
    }
    out.clear();
    out.reserve(json->size());
    for (const auto& e : *json) {
        std::int32_t profile = 0;
        std::int32_t score = 0;
        if (!e.is_array() || e.size() != 2 || !Json::ToInt32(e[0], profile) || !Json::ToInt32(e[1], score) ||
            profile < 0 || profile >= kMaxProfiles || score < 0) {
            error = kBadScore;
            return false;
        }
        out.push_back({profile, score});
    }
    return true;
}

std::string LocalGameService::ScoresText(const std::vector<StoredScore>& scores) {
    nlohmann::json list = nlohmann::json::array();
    for (const StoredScore& s : scores) list.push_back({s.profile, s.score});
    return Json::Dump(list, -1);
}

void LocalGameService::LoadScores(const std::string& leaderboardID, CollectionEnum collection) {
    _pending.push_back({leaderboardID, collection});
}

void LocalGameService::Update() {
    if (_pending.empty()) return;
    // Swapped out first, so a handler that calls LoadScores adds to _pending, not to the list
    // being walked. LeaderboardsManager does this: the Public request it makes on the Social
    // answer is served by the next Update.
    _answering.swap(_pending);
    // Sign-in is tested for each answer, so the state at this moment counts, not the one when the
    // load was asked for.
    for (const PendingLoad& load : _answering) {
        // As a real service, no scores for a player who is not signed in.
        if (!_authenticated) {
            ScoresLoadFailedEvent.Invoke(load.leaderboardID, "not signed in");
            continue;
        }
        const std::vector<GameServiceScore> scores = Scores(load.leaderboardID, load.collection);
        ScoresLoadedEvent.Invoke(load.leaderboardID, load.collection, scores);
    }
    _answering.clear();
}

const std::vector<LocalGameService::StoredScore>& LocalGameService::StoredScores(const std::string& leaderboardID) const {
    static const std::vector<StoredScore> kNone;
    auto it = _scores.find(leaderboardID);
    return it == _scores.end() ? kNone : it->second;
}

// Social lists every score of the current profile, Public one per profile. With profile 0 current
// and [0,70000], [1,65000], [0,60000] stored, Social gives 60000 and 70000, while Public gives
// 60000 for profile 0 and 65000 for profile 1.
std::vector<GameServiceScore> LocalGameService::Scores(const std::string& leaderboardID, CollectionEnum collection) const {
    const std::int32_t me = CurrentProfile();
    std::vector<StoredScore> picked;
    for (const StoredScore& s : StoredScores(leaderboardID)) {
        if (collection == CollectionEnum::Social) {
            if (s.profile == me) picked.push_back(s);
            continue;
        }
        // Everyone: each profile is one player with its best score.
        auto same = std::find_if(picked.begin(), picked.end(), [&](const StoredScore& p) { return p.profile == s.profile; });
        // A better time replaces the old one in place, so the profile keeps the position of its
        // first score, and that decides ties with other profiles.
        if (same == picked.end()) picked.push_back(s);
        else if (s.score < same->score) same->score = s.score;
    }
    // Shorter times rank higher; equal times keep the order they were submitted in.
    std::stable_sort(picked.begin(), picked.end(), [](const StoredScore& a, const StoredScore& b) { return a.score < b.score; });
    // Cut after sorting, so the slowest go; the current player can be missing from a full Public
    // page.
    if (picked.size() > kPageSize) picked.resize(kPageSize);
    std::vector<GameServiceScore> out;
    out.reserve(picked.size());
    for (std::size_t i = 0; i < picked.size(); ++i) {
        const StoredScore& s = picked[i];
        out.push_back({"Player " + std::to_string(s.profile + 1), s.score, FormatScore(s.score), static_cast<int>(i) + 1,
                       s.profile == me});
    }
    return out;
}

// Minutes are not padded and do not turn into hours: 754321 ms is 754 s and 321 ms, giving
// 12:34.321, and 3600000 gives 60:00.000. Negative input shows as 0:00.000.
std::string LocalGameService::FormatScore(std::int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    const std::int64_t seconds = milliseconds / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(milliseconds % 1000));
    return text;
}

void LocalGameService::UnlockAchievement(const std::string& achievementID) {
    if (achievementID.empty() || !_store) return;
    const std::string key = AchievementKey(achievementID);
    // Already stored as unlocked: nothing changes, so the file is not written again.
    if (_store->GetFloat(key, 0.0f) >= 100.0f) return;
    _store->SetFloat(key, 100.0f);
    Save();
}

std::vector<Achievement> LocalGameService::Achievements() const {
    std::vector<Achievement> out;
    if (!_store) return out;
    for (const auto& [key, value] : _store->Values())
        if (StartsWith(key, kAchievementKeyPrefix))
            if (const auto* f = std::get_if<float>(&value)) out.emplace_back(key.substr(kAchievementKeyPrefix.size()), *f);
    return out;
}

void LocalGameService::ResetAchievements() {
    if (!_store) return;
    // Keys are gathered first so that nothing is deleted while Values() is being walked.
    std::vector<std::string> keys;
    for (const auto& [key, value] : _store->Values())
        if (StartsWith(key, kAchievementKeyPrefix)) keys.push_back(key);
    for (const auto& k : keys) _store->DeleteKey(k);
    if (!keys.empty()) Save();
}

}  // namespace zorbin
