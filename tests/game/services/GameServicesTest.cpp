/*
 * Runs the local score service, the leaderboard loader, sign-in, the Game Center handlers and the
 * replay thumbnail on a headless backend. A test that stores data makes a folder and then a start
 * object, which points the shared preference store at it; a second start, made after the first has
 * left its scope, plays the restart and reads back what was saved. The managers are reached
 * through Instance(). Frames advance when a test runs them, so an answer the service gives later
 * shows up after RunFrames and not before.
 */
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceFile.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameplayManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GameCenterManager.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/LeaderboardsManager.h"
#include "game/services/LocalGameService.h"
#include "game/services/ReplayRecordingManager.h"
#include "game/services/RunRecord.h"
#include "game/ui/hud/LevelCompleteLeaderboard.h"
#include "game/ui/hud/ReplayThumbnailImage.h"

namespace zorbin {
namespace {

namespace fs = std::filesystem;
using Collection = LocalGameService::CollectionEnum;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One folder for the data of a test; each Run is one start of the game on it.
struct ServiceFolder {
    // The process id keeps test processes that run at once apart, and the tag does so within one
    // process: a second folder with the same tag would wipe the first.
    explicit ServiceFolder(const std::string& tag)
        : dir(fs::temp_directory_path() / ("zorbin-service-" + std::to_string(::getpid()) + "-" + tag)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ServiceFolder() { fs::remove_all(dir); }
    fs::path File() const { return dir / LocalGameService::kFileName; }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    fs::path dir;
};

// The backend member is built before the constructor body runs, so it already exists when the
// shared store is pointed at the folder. Declare the folder before the start, so that it is
// removed after the start has ended.
struct GameStart {
    explicit GameStart(const ServiceFolder& folder) { PreferenceStore::ResetShared(folder.dir); }
    LocalGameService& Service() { return *LocalGameService::Instance(); }
    HeadlessBackend backend;
};

// Keeps the order the service returned, so a comparison checks the ranking and the page length as
// well as the values.
std::vector<int64_t> Scores(LocalGameService& s, const std::string& board, Collection c) {
    std::vector<int64_t> out;
    for (const auto& e : s.Scores(board, c)) out.push_back(e.score);
    return out;
}

TEST(LocalGameService, KeepsScoresAndAchievementsAcrossARestart) {
    ServiceFolder folder("restart");
    {
        GameStart run(folder);
        // Four times in mixed order for a page of three: 31000 is stored but falls off the page,
        // and 27000, sent last, comes first.
        for (int32_t ms : {30500, 28250, 31000, 27000}) run.Service().SubmitScore("board", ms);
        run.Service().SubmitScore("other", 9000);
        run.Service().UnlockAchievement("ach");
    }
    GameStart run(folder);
    EXPECT_EQ(run.Service().StoredScores("board").size(), 4u);
    // The player's own best runs, best first, one page; everyone: each profile once, with its best.
    EXPECT_EQ(Scores(run.Service(), "board", Collection::Social), (std::vector<int64_t>{27000, 28250, 30500}));
    EXPECT_EQ(Scores(run.Service(), "board", Collection::Public), (std::vector<int64_t>{27000}));
    const auto first = run.Service().Scores("board", Collection::Social).front();
    EXPECT_EQ(first.formattedScore, "0:27.000");
    EXPECT_EQ(first.rank, 1);
    EXPECT_TRUE(first.isLocalPlayer);
    EXPECT_EQ(run.Service().Achievements(), (std::vector<Achievement>{Achievement("ach", 100.0f)}));
    EXPECT_TRUE(run.Service().Scores("never", Collection::Public).empty());
    // The file keeps the previous good version beside it.
    EXPECT_TRUE(fs::exists(fs::path(folder.File()) += ".bak"));
}

bool Mentions(const LogCapture& log, const std::string& text) {
    for (const auto& m : log.Messages())
        if (m.level == LogLevel::Warning && m.text.find(text) != std::string::npos) return true;
    return false;
}

// The name is both the folder tag and the ending of the test name, so it must be unique and made
// of letters, digits or underscores. The reason is a part of the expected warning, not the whole
// message.
struct BadFileCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

class LocalGameServiceBadFile : public ::testing::TestWithParam<BadFileCase> {};

// A file this version cannot take is reported, moved aside byte for byte before anything is
// written, and the game goes on with an empty board that saves normally.
TEST_P(LocalGameServiceBadFile, IsMovedAsideAndTheBoardStartsEmpty) {
    const BadFileCase& c = GetParam();
    ServiceFolder folder(c.name);
    WriteAll(folder.File(), c.bytes);
    {
        // Capture starts before the game does, so a warning raised while the file is loaded is not
        // missed.
        LogCapture log;
        GameStart run(folder);
        EXPECT_TRUE(run.Service().StoredScores("board").empty());
        EXPECT_TRUE(Mentions(log, c.reason)) << c.name;
        // Saving after the failed load is the critical step: the damaged bytes must already be
        // elsewhere when the new file is written.
        run.Service().SubmitScore("board", 12000);
    }
    const auto aside = folder.Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), c.bytes);
    GameStart run(folder);
    EXPECT_EQ(Scores(run.Service(), "board", Collection::Social), (std::vector<int64_t>{12000}));
}

// Builds a well-formed file whose Format entry is the number in body, so Framed("2") can be
// decoded but claims format 2. The body must start with a number, because std::stoi throws on
// other text.
std::string Framed(const std::string& body) {
    PreferenceMap values;
    values["Format"] = static_cast<int32_t>(std::stoi(body));
    return PreferenceFile::Encode(values);
}

// The cases fail at different depths: bytes that were never an encoded file, a valid encoding cut
// to its first 30 bytes, a whole file with a higher format number, and a whole file with a score
// of -5 inside.
INSTANTIATE_TEST_SUITE_P(
    Services, LocalGameServiceBadFile,
    ::testing::Values(BadFileCase{"Junk", "this is not a score file", "cannot be read"},
                      BadFileCase{"Truncated", Framed("1").substr(0, 30), "cannot be read"},
                      BadFileCase{"Newer", Framed("2"), "written by a newer version (format 2)"},
                      BadFileCase{"BadScores", [] {
                                      PreferenceMap v;
                                      v["Scores/board"] = std::string("[[0, -5]]");
                                      return PreferenceFile::Encode(v);
                                  }(),
                                  "bad score in"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each finished run is kept beside its score; only the profile's best keeps its positions.
TEST(LocalGameService, KeepsARunBesideEachScoreAndTheGhostOfTheBestOnly) {
    ServiceFolder folder("runs");
    RunRecord r;
    r.levelHash = 7;
    r.path = {{1.0f, 2.0f}, {1.5f, 2.0f}};
    {
        GameStart run(folder);
        // 20 s is the best at first and stores its positions, 25 s never becomes the best, and 18
        // s takes over, which removes the positions kept for 20 s. The times are whole seconds, so
        // t * 1000 gives exact scores such as 18000.
        for (float t : {20.0f, 25.0f, 18.0f}) {
            r.finishTime = t;
            run.Service().SubmitScore("board", static_cast<int64_t>(t * 1000), &r);
        }
        run.Service().SubmitScore("board", 30000);  // a score reported without a run
    }
    GameStart run(folder);  // read back from the file
    const auto& runs = run.Service().StoredRuns("board");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].contains("path"));  // beaten by 18 s
    EXPECT_FALSE(runs[1].contains("path"));  // never the best
    EXPECT_TRUE(runs[2].contains("path"));
    // A score without a run still takes a slot, held by null, so runs and scores keep the same
    // indexes.
    EXPECT_TRUE(runs[3].is_null());
    auto best = run.Service().BestRun("board");
    ASSERT_TRUE(best);
    EXPECT_EQ(best->finishTime, 18.0f);
    EXPECT_EQ(best->path, r.path);
}

// Damaged runs cost only themselves: the scores beside them stay and nothing is moved aside.
TEST(LocalGameService, DamagedRunsLeaveTheirScores) {
    ServiceFolder folder("bad-runs");
    PreferenceMap v;
    v["Scores/board"] = std::string("[[0,20000],[0,19000]]");
    v["Scores/other"] = std::string("[[0,5000]]");
    // Three kinds of damage: here a run whose path text is broken and a bare 5 where a run
    // belongs, and for the other board a value that is no list at all.
    v["Runs/board"] = std::string(R"([{"format":"zorbin-run/1","simulation":1,"levelHash":1,"stepDelta":0.02,"finishTime":20,"inputs":[],"splits":[],"path":"@@"}, 5])");
    v["Runs/other"] = std::string("not a list");
    WriteAll(folder.File(), PreferenceFile::Encode(v));
    GameStart run(folder);
    EXPECT_EQ(run.Service().StoredScores("board").size(), 2u);
    EXPECT_EQ(run.Service().StoredScores("other").size(), 1u);
    EXPECT_FALSE(run.Service().BestRun("board"));
    EXPECT_FALSE(run.Service().BestRun("other"));
    EXPECT_TRUE(folder.Aside().empty());
}

// A damaged file next to a good previous version: the previous version is used.
TEST(LocalGameService, DamagedFileFallsBackToThePreviousVersion) {
    ServiceFolder folder("fallback");
    {
        GameStart run(folder);
        run.Service().SubmitScore("board", 20000);
        run.Service().SubmitScore("board", 19000);  // the first save is now the backup
    }
    WriteAll(folder.File(), "garbage");
    GameStart run(folder);
    // The backup holds the first save, with 20000 as its one score. 19000 was in the damaged main
    // file alone, so falling back loses that one submission.
    EXPECT_EQ(Scores(run.Service(), "board", Collection::Social), (std::vector<int64_t>{20000}));
}

TEST(LocalGameService, RefusesScoresNoLeaderboardHolds) {
    ServiceFolder folder("refuse");
    GameStart run(folder);
    LogCapture log;
    run.Service().SubmitScore("board", -1);
    // 2^40 is 1099511627776, far above the 32-bit limit of 2147483647. The calls around it cover a
    // negative score and an empty board name.
    run.Service().SubmitScore("board", int64_t{1} << 40);
    run.Service().SubmitScore("", 100);
    EXPECT_TRUE(run.Service().StoredScores("board").empty());
    EXPECT_TRUE(Mentions(log, "refused the score"));
}

TEST(Leaderboards, TimesNoLeaderboardCanHoldAreNeverSubmitted) {
    EXPECT_FALSE(GameplayManager::ScoreFromTime(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(GameplayManager::ScoreFromTime(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(GameplayManager::ScoreFromTime(-0.5f));
    EXPECT_FALSE(GameplayManager::ScoreFromTime(2147484.0f));  // beyond the int range in ms
    // Not 2147483000: floats of this size are 128 apart, and the nearest to the product is
    // 16777211 * 128 = 2147483008. That is still below 2147483647, so the time is accepted.
    EXPECT_EQ(GameplayManager::ScoreFromTime(2147483.0f), 2147483008);
    ServiceFolder folder("negative");
    GameStart run(folder);
    LeaderboardsManager::Instance()->ReportScore("board", -3);
    EXPECT_TRUE(LeaderboardsManager::Instance()->Submissions().empty());
    EXPECT_TRUE(run.Service().StoredScores("board").empty());
}

// The loader over the local service: signed out, cache, only-from-cache, newer requests.
struct Loads {
    struct Answer {
        bool error;
        std::string id;
        size_t friends = 0, everyone = 0;
    };
    // The callback appends to answers through this, so the object must stay in place and outlive
    // the requests made with it. A null board is recorded as two zeros.
    LeaderboardsManager::Completion Into() {
        return [this](bool error, const std::string& id, const CombinedLeaderboard* board) {
            answers.push_back({error, id, board ? board->FriendsLeaderboard.size() : 0,
                               board ? board->EveryoneLeaderboard.size() : 0});
        };
    }
    std::vector<Answer> answers;
};

TEST(Leaderboards, LoadsBothListsCachesThemAndIgnoresReplacedRequests) {
    ServiceFolder folder("loads");
    GameStart run(folder);
    LeaderboardsManager& lb = *LeaderboardsManager::Instance();
    // Both scores on a belong to one profile, so its friends list later has two entries and its
    // everyone list one.
    for (int32_t ms : {20000, 21000}) lb.ReportScore("a", ms);
    lb.ReportScore("b", 30000);
    Loads loads;
    // Signed out: an error at once; the request still goes out, and the service refuses it.
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("a", false, loads.Into());
    ASSERT_EQ(loads.answers.size(), 1u);
    EXPECT_TRUE(loads.answers[0].error);
    // Gives the service time to refuse the request. The count stays at one, so the late refusal
    // does not answer the caller a second time.
    run.backend.RunFrames(3, 0.02f);
    EXPECT_EQ(loads.answers.size(), 1u);
    run.Service().Authenticate();
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("a", false, loads.Into());
    EXPECT_EQ(loads.answers.size(), 1u);  // the service answers later
    run.backend.RunFrames(3, 0.02f);
    ASSERT_EQ(loads.answers.size(), 2u);
    EXPECT_FALSE(loads.answers[1].error);
    EXPECT_EQ(loads.answers[1].friends, 2u);
    EXPECT_EQ(loads.answers[1].everyone, 1u);

    // Within 300 s the cache answers at once.
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("a", true, loads.Into());
    EXPECT_EQ(loads.answers.size(), 3u);
    // Never loaded, from the cache only: no answer at all.
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("b", true, loads.Into());
    run.backend.RunFrames(3, 0.02f);
    EXPECT_EQ(loads.answers.size(), 3u);

    // A newer request replaces one in flight: only the newer is answered, with its own lists.
    loads.answers.clear();
    std::vector<std::string> first;
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("b", false, [&](bool, const std::string& id, const CombinedLeaderboard*) {
        first.push_back(id);
    });
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("c", false, loads.Into());
    run.backend.RunFrames(4, 0.02f);
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(loads.answers.size(), 1u);
    EXPECT_EQ(loads.answers[0].id, "c");
    // Board b has a score and c has none, so zero friends shows that the lists of b were not
    // delivered under the id of c.
    EXPECT_EQ(loads.answers[0].friends, 0u);

    // After 300 s of real time the cache is stale: from the cache only, nothing comes.
    run.backend.RunFrames(61, 5.0f);
    loads.answers.clear();
    lb.Load3ScoresAroundCurrentPlayerInLeaderboard("a", true, loads.Into());
    EXPECT_TRUE(loads.answers.empty());
}

TEST(Leaderboards, ExcerptTexts) {
    auto entry = [](std::string name, std::string score) {
        GameServiceScore s;
        s.playerDisplayName = std::move(name);
        s.formattedScore = std::move(score);
        return s;
    };
    std::string names, scores;
    const std::vector<GameServiceScore> three = {entry("Ann", "0:20.000"), entry("Bob", "0:21.500"), entry("Cy", "0:30.000")};
    LevelCompleteLeaderboard::CreateNamesAndScores(&three, names, scores);
    EXPECT_EQ(names, "1 - Ann\n2 - Bob\n3 - Cy");
    EXPECT_EQ(scores, "0:20.000\n0:21.500\n0:30.000");
    // Names are cut to 25 characters: the first loses Z1234, the second keeps 25 of 32. These
    // Chinese characters take three bytes each in UTF-8, so a cut at 25 bytes would leave eight
    // characters and a stray byte of the ninth.
    const std::vector<GameServiceScore> longName = {entry("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "1"), entry("张三李四王五赵六孙七周八吴九郑十冯陈褚卫蒋沈韩杨朱秦尤许何吕施张", "2")};
    LevelCompleteLeaderboard::CreateNamesAndScores(&longName, names, scores);
    EXPECT_EQ(names, "1 - ABCDEFGHIJKLMNOPQRSTUVWXY\n2 - 张三李四王五赵六孙七周八吴九郑十冯陈褚卫蒋沈韩杨朱");  // characters, not bytes
    const std::vector<GameServiceScore> none;
    LevelCompleteLeaderboard::CreateNamesAndScores(&none, names, scores);
    EXPECT_EQ(names, "");
    EXPECT_EQ(scores, "");
    // Filled again first, or the check below would pass on the empty text left by the previous
    // call.
    names = "x";
    LevelCompleteLeaderboard::CreateNamesAndScores(nullptr, names, scores);
    EXPECT_EQ(names, "");
}

// Sign-in is local and always succeeds unless the player switched it off; the analytics session
// starts once however often the sign-in is ensured.
TEST(SignIn, EnsureAuthenticationSignsInOnceAndStartsAnalyticsOnce) {
    ServiceFolder folder("signin");
    GameStart run(folder);
    GooglePlayManager& play = *GooglePlayManager::Instance();
    LogCapture log;
    play.EnsureAuthentication();
    play.EnsureAuthentication();
    EXPECT_TRUE(play.IsAuthenticated());
    EXPECT_TRUE(play.flurryStarted);
    int starts = 0, successes = 0;
    for (const auto& e : log.Messages()) {
        starts += e.text == "[Brevanti] starting flurry!";
        successes += e.text.rfind("[Brevanti] authentication succeeded", 0) == 0;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(successes, 1);
    // The default of -1 tells a missing key from a stored 0, which is the value a sign-out leaves.
    EXPECT_EQ(PreferenceStore::Shared().GetInt(GooglePlayManager::kUseGooglePlayKey, -1), 1);

    play.ForceSignout();
    EXPECT_FALSE(play.IsAuthenticated());
    EXPECT_EQ(PreferenceStore::Shared().GetInt(GooglePlayManager::kUseGooglePlayKey, -1), 0);
    play.EnsureAuthentication();  // switched off: no new attempt
    EXPECT_FALSE(play.IsAuthenticated());
    play.ForceAuthentication();
    EXPECT_TRUE(play.IsAuthenticated());
}

TEST(GameCenterFacade, DeliversScoresLastInFirstOutAndKeepsFailedSubmissions) {
    HeadlessBackend backend;
    GameCenterManager& gc = *GameCenterManager::Instance();
    EXPECT_FALSE(gc.IsLocalPlayerAuthenticated());
    // The name carries three invisible direction marks, U+200E, U+202A and U+202C, as UTF-8 bytes,
    // and PlayerDisplayName drops them. The literal is split because a hex escape runs on over hex
    // digits: in one piece, the A of Ann would join \x8E and the B would join \xAA.
    EXPECT_EQ(LeaderboardItem("\xE2\x80\x8E" "Ann\xE2\x80\xAA" "B\xE2\x80\xAC", 1, "1", false, 1).PlayerDisplayName(), "AnnB");
    std::vector<std::string> calls;
    auto completion = [&](const char* who) {
        return [&calls, who](bool error, const std::string& id, const std::vector<LeaderboardItem>& friends,
                             const std::vector<LeaderboardItem>& everyone) {
            calls.push_back(std::string(who) + (error ? " error " : " ok ") + id + " " + std::to_string(friends.size()) +
                            "/" + std::to_string(everyone.size()) + (friends.empty() ? "" : " " + friends[0].FormattedScore()));
        };
    };
    gc.retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions["lb"] = {completion("first"), completion("second")};
    const std::string message = R"({"error":0,"leaderboardID":"lb","friendScores":[{"playerDisplayName":"A","score":1200,)"
                                R"("formattedScore":"1.2","isLocalPlayer":1,"rank":1}],"globalScores":[]})";
    gc.Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(message);
    // Two callers wait for this board, but one message serves one of them, the one added last;
    // first is not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"second ok lb 1/0 1.2"}));
    LogCapture log;
    gc.RetrieveTop3ScoresInLeaderboardHandler(message);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "retrieveTop3ScoreInLeaderboardCompletions does not exist for specified leaderboard: lb"));

    // Failed submissions are kept, one for each board: after 500 and 400 fail for lb, the map
    // holds 400. The submission for other has error 0 and leaves no entry.
    gc.ReportScoreHandler(R"({"error":1,"score":500,"leaderboardID":"lb"})");
    gc.ReportScoreHandler(R"({"error":1,"score":400,"leaderboardID":"lb"})");
    gc.ReportScoreHandler(R"({"error":0,"score":300,"leaderboardID":"other"})");
    EXPECT_EQ(gc.CacheData().NonSubmittedScores(), (std::map<std::string, int32_t>{{"lb", 400}}));
    int signIns = 0;
    const Subscription signedIn = gc.LocalPlayerDidAuthenticateEvent.Add([&] { ++signIns; });
    gc.LocalPlayerAuthenticatedHandler();
    EXPECT_TRUE(gc.IsLocalPlayerAuthenticated());
    EXPECT_TRUE(gc.CacheData().NonSubmittedScores().empty());
    EXPECT_EQ(signIns, 1);
    gc.LocalPlayerNotAuthenticatedHandler();
    EXPECT_FALSE(gc.IsLocalPlayerAuthenticated());
}

// No recorder on this target; the handlers a recorder would call drive the thumbnail.
TEST(ReplayRecording, ThumbnailFollowsTheManagerCroppedToACentredSquare) {
    HeadlessBackend backend;
    ReplayRecordingManager& manager = *ReplayRecordingManager::Instance();
    EXPECT_FALSE(manager.IsRecordingSupported());
    GameObject& go = GameObject::Create("Thumbnail");
    RectTransform::Of(go);
    auto& image = go.AddComponent<Image>();
    auto& thumbnail = go.AddComponent<ReplayThumbnailImage>();
    thumbnail._image = &image;
    backend.Step(0.02f);
    EXPECT_FALSE(thumbnail.HasTexture());
    manager.HandleThumbnailTextureReady(std::make_shared<Texture>(640, 360), false);
    ASSERT_TRUE(thumbnail.HasTexture());
    const Sprite& sprite = *image.GetSprite();
    // A centred 360 by 360 square leaves 640 - 360 = 280 pixels of width, 140 on each side. uvRect
    // is a fraction of the texture, 140 / 640 = 0.21875, so x is scaled back to pixels here; the
    // full height is used, so y stays 0.
    EXPECT_FLOAT_EQ(sprite.uvRect.x * 640.0f, 140.0f);
    EXPECT_FLOAT_EQ(sprite.uvRect.y, 0.0f);
    EXPECT_EQ(sprite.size, glm::vec2(360.0f, 360.0f));
    EXPECT_EQ(sprite.pivot, glm::vec2(0.5f, 0.5f));
    // Starting a recording drops the manager's last texture; the null texture sent next leaves the
    // component without one as well.
    manager.HandleRecordingStarted();
    EXPECT_EQ(manager.LastThumbnailTexture(), nullptr);
    manager.HandleThumbnailTextureReady(nullptr, false);
    EXPECT_FALSE(thumbnail.HasTexture());
}

}  // namespace
}  // namespace zorbin
