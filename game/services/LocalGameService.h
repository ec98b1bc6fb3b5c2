#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"
#include "game/data/Achievement.h"
#include "game/services/GameServiceScore.h"
#include "game/services/RunRecord.h"

namespace zorbin {

class PreferenceStore;

// The game service of this build, standing in for the phone's: it keeps every submitted score per
// leaderboard and the unlocked achievements in one file of the data folder, written with the
// preference store's crash safety (atomic replace, previous good version kept, unreadable files moved
// aside and never overwritten). Every local profile is one player: "everyone" lists the best scores
// of all profiles on this machine, the social collection the current profile's own best runs.
// Sign-in is local and always succeeds. Score lists answer on the next frame, as a real service
// answers later; achievements and submissions take effect at once.
class LocalGameService final : public PersistentSingleton<LocalGameService> {
public:
    static constexpr const char* kFileName = "GameService.dat";
    static constexpr std::int32_t kFormat = 1;
    static constexpr std::size_t kPageSize = 3;
    static constexpr const char* kFormatKey = "Format";
    static constexpr std::string_view kScoresKeyPrefix = "Scores/";
    static constexpr std::string_view kAchievementKeyPrefix = "Achievement/";
    // Beside "Scores/<board>": one run per score, in the same order (null for a score without one).
    static constexpr std::string_view kRunsKeyPrefix = "Runs/";

    enum class CollectionEnum { Social = 0, Public = 1 };

    LocalGameService();
    ~LocalGameService() override;

    void Awake() override;
    void Update() override;

    bool IsAuthenticated() const { return _authenticated; }
    // Reports the result through AuthenticationSucceededEvent (with the user id) before returning.
    void Authenticate();
    void SignOut();

    // Stores the score under the current profile and saves. Negative scores are refused.
    // With a run, the run is kept beside the score; a profile's best run keeps its positions (the
    // ghost), the runs it beats drop theirs.
    void SubmitScore(const std::string& leaderboardID, std::int64_t score, const RunRecord* run = nullptr);
    // The current profile's best run on the board that carries positions, if any.
    std::optional<RunRecord> BestRun(const std::string& leaderboardID) const;
    // Answers with ScoresLoadedEvent on a later frame, or ScoresLoadFailedEvent when signed out.
    void LoadScores(const std::string& leaderboardID, CollectionEnum collection);

    void UnlockAchievement(const std::string& achievementID);
    std::vector<Achievement> Achievements() const;
    void ResetAchievements();

    // The scores of one leaderboard as stored, in submission order: (profile, milliseconds).
    struct StoredScore {
        std::int32_t profile = 0;
        std::int64_t score = 0;
    };
    const std::vector<StoredScore>& StoredScores(const std::string& leaderboardID) const;
    // The runs beside the scores, as stored (JSON objects, null for none).
    const std::vector<nlohmann::json>& StoredRuns(const std::string& leaderboardID) const;
    // Reads "Scores/" text as stored; false with `error` on anything else.
    static bool ParseScores(const std::string& text, std::vector<StoredScore>& out, std::string& error);
    static std::string ScoresText(const std::vector<StoredScore>& scores);
    std::vector<GameServiceScore> Scores(const std::string& leaderboardID, CollectionEnum collection) const;

    // "m:ss.mmm" of a score in milliseconds.
    static std::string FormatScore(std::int64_t milliseconds);
    // The store file of this run (beside the preference store).
    std::filesystem::path FilePath() const;

    Event<const std::string&> AuthenticationSucceededEvent;
    Event<> UserSignedOutEvent;
    Event<const std::string&, CollectionEnum, const std::vector<GameServiceScore>&> ScoresLoadedEvent;
    Event<const std::string&, const std::string&> ScoresLoadFailedEvent;  // leaderboard, error text

    // Reads the file again, after something other than this service (an import) wrote it.
    void Reopen() { Open(); }

private:
    void Open();
    bool ReadContent(std::string& why);
    void Save();
    static std::int32_t CurrentProfile();

    struct PendingLoad {
        std::string leaderboardID;
        CollectionEnum collection;
    };

    std::unique_ptr<PreferenceStore> _store;
    void WriteRuns(const std::string& leaderboardID);

    std::map<std::string, std::vector<StoredScore>, std::less<>> _scores;
    std::map<std::string, std::vector<nlohmann::json>, std::less<>> _runs;
    std::vector<PendingLoad> _pending;
    std::vector<PendingLoad> _answering;
    bool _authenticated = false;
};

}  // namespace zorbin
