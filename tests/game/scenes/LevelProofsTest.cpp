#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "LevelBot.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "game/app/LevelRunner.h"
#include "game/data/ContentRoot.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelFile.h"

// Every authored level carries committed replays in content/proofs that show what it asks
// of a player can be done: `<level>.all.json` finishes with every coin and every crystal,
// `<level>.noswitch.json` (where the level has one) finishes without a colour switch. They
// are played here as the command line plays them, on fresh progress.
namespace zorbin::test {
namespace {

namespace fs = std::filesystem;

// `respawn` (on long levels): dies past a checkpoint, goes on from it and finishes.
const char* const kKinds[] = {"all", "noswitch", "respawn"};

fs::path Content() {
    ContentRoot::EnsureDefault();
    return Resources::Root();
}

std::vector<std::string> Levels() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Content() / "levels"))
        if (e.path().extension() == ".json") names.insert(e.path().stem().string());
    return {names.begin(), names.end()};
}

fs::path ProofPath(const std::string& level, const std::string& kind) {
    return Content() / "proofs" / (level + "." + kind + ".json");
}

fs::path ProgressDir(const std::string& level) {
    return fs::temp_directory_path() / ("zorbin-proofs-" + std::to_string(::getpid()) + "-" + level);
}

// Whether a run shows what a proof of that kind proves.
bool Proves(const std::string& kind, const LevelRunner::Report& r) {
    if (r.outcome != "finished") return false;
    if (kind == "all") return r.metCoins && r.metCrystals;
    if (kind == "noswitch") return r.metNoColorSwitch && r.colorSwitches == 0;
    return r.respawns > 0;
}

// Plays on the progress left in the level's scratch folder: a fresh one unless `keep`.
LevelRunner::Report Play(const std::string& level, const ReplayFile& replay, bool keep, const LevelRunner::Pilot& pilot = {},
                         ReplayFile* recorded = nullptr) {
    const auto dir = ProgressDir(level);
    if (!keep) fs::remove_all(dir);
    PreferenceStore::ResetShared(dir);
    HeadlessBackend backend;
    RegisterGameScenes();
    std::string error;
    const auto scene = LevelRunner::SetupLevel(level, error);
    EXPECT_TRUE(scene) << error;
    if (!scene) return {};
    return LevelRunner::Run(backend, *scene, replay, pilot, recorded);
}

// What is wrong with a folder of levels and its folder of proofs, one line per problem, each
// naming the level: a level without an all-objectives proof, a proof of no level, a file name
// that is no proof's.
std::vector<std::string> ProofProblems(const fs::path& levels, const fs::path& proofs) {
    std::set<std::string> known;
    for (const auto& e : fs::directory_iterator(levels))
        if (e.path().extension() == ".json") known.insert(e.path().stem().string());
    std::vector<std::string> problems;
    std::set<std::string> files;
    if (fs::is_directory(proofs))
        for (const auto& e : fs::directory_iterator(proofs)) files.insert(e.path().filename().string());
    for (const std::string& file : files) {
        const auto dot = file.find('.');
        const std::string level = file.substr(0, dot);
        const std::string rest = dot == std::string::npos ? "" : file.substr(dot);
        if (rest != ".all.json" && rest != ".noswitch.json" && rest != ".respawn.json")
            problems.push_back(file + ": not <level>.all.json, <level>.noswitch.json or <level>.respawn.json");
        else if (!known.count(level))
            problems.push_back(file + ": level " + level + " does not exist");
    }
    for (const auto& level : known)
        if (!files.count(level + ".all.json")) problems.push_back(level + ": has no proof");
    return problems;
}

TEST(LevelProofs, EveryProofBelongsToALevelAndEveryLevelHasOne) {
    for (const auto& problem : ProofProblems(Content() / "levels", Content() / "proofs")) ADD_FAILURE() << problem;
    // The worlds name only levels that exist, and every level belongs to a world.
    HeadlessBackend backend;
    ASSERT_TRUE(GameDataManager::Instance());
    std::set<std::string> inWorlds;
    for (const auto& world : GameDataManager::Instance()->GameStaticData().Worlds())
        for (const auto& l : world.Levels()) {
            inWorlds.insert(l.SceneName());
            EXPECT_TRUE(fs::exists(Content() / "levels" / (l.SceneName() + ".json"))) << l.SceneName() << ": no level file";
        }
    for (const auto& level : Levels()) EXPECT_TRUE(inWorlds.count(level)) << level << ": in no world";
}

TEST(LevelProofs, ProblemsNameTheLevel) {
    const fs::path root = fs::temp_directory_path() / ("zorbin-proof-folders-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "levels");
    fs::create_directories(root / "proofs");
    for (const char* f : {"levels/A.json", "levels/B.json", "proofs/A.all.json", "proofs/A.noswitch.json",
                          "proofs/Gone.all.json", "proofs/A.fast.json"})
        std::ofstream(root / f) << "{}";
    const std::vector<std::string> expected = {
        "A.fast.json: not <level>.all.json, <level>.noswitch.json or <level>.respawn.json",
        "Gone.all.json: level Gone does not exist",
        "B: has no proof",
    };
    EXPECT_EQ(ProofProblems(root / "levels", root / "proofs"), expected);
    fs::remove_all(root);
}

// Touching two tags at once kills: an authored level never butts two surfaces of different tags.
TEST(LevelProofs, NoLevelButtsTwoTagsTogether) {
    for (const auto& level : Levels()) {
        std::string error;
        const auto file = LevelFile::Load((Content() / "levels" / (level + ".json")).string(), error);
        ASSERT_TRUE(file) << error;
        EXPECT_FALSE(file->SeamProblem()) << level << ": " << file->SeamProblem().value_or("");
    }
}

class LevelProof : public ::testing::TestWithParam<std::string> {};

// The no-switch run comes second, on the progress the first left, as a player meets it: with
// the locked platforms open and the speed-ups the objectives unlock.
TEST_P(LevelProof, PlaysToWhatItProves) {
    const std::string level = GetParam();
    bool keep = false;
    float best = 1e9f;
    for (const std::string kind : kKinds) {
        const fs::path path = ProofPath(level, kind);
        if (!fs::exists(path)) continue;
        std::string error;
        const auto replay = ReplayFile::Load(path.string(), error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->level, level) << path;
        const LevelRunner::Report r = Play(level, *replay, keep);
        keep = true;
        const bool proved = Proves(kind, r);
        EXPECT_TRUE(proved) << level << " (" << kind << "): " << r.ToJson();
        if (proved && kind != "respawn") best = std::min(best, r.time);
        if (kind == "all") {
            EXPECT_EQ(Play(level, *replay, false).ToJson(), r.ToJson()) << level << ": replays differently";
        }
    }
    fs::remove_all(ProgressDir(level));
    // Gold is a time a good player reaches: the best proof beats it, by a little (the rule in
    // docs/levels.md gives 4 % and a rounding of half a second).
    HeadlessBackend backend;  // the game data lives as long as a runtime does
    ASSERT_TRUE(GameDataManager::Instance());
    for (const auto& world : GameDataManager::Instance()->GameStaticData().Worlds())
        for (const auto& l : world.Levels())
            if (l.SceneName() == level) {
                EXPECT_LT(best, l.TimeForGoldMedal()) << level << ": the proofs do not reach gold";
                EXPECT_GT(best * 1.1f, l.TimeForGoldMedal()) << level << ": gold is far slower than the proofs";
            }
}

INSTANTIATE_TEST_SUITE_P(Authored, LevelProof, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// Not a check: records a proof with the bot. Run by hand, for example
//   ZORBIN_PROOF="W0L05 all" ZORBIN_PROOF_HINTS="40.5:16 61:6" build/default/tests/zorbin_tests_game
//     --gtest_also_run_disabled_tests --gtest_filter='*RecordWithTheBot'
// It writes the proof only when the run proves it; ZORBIN_PROOF_TRACE names a file for the path
// the zorbin took (frame, x, y), the line along which coins and crystals can be laid.
TEST(LevelProofs, DISABLED_RecordWithTheBot) {
    const char* what = std::getenv("ZORBIN_PROOF");
    ASSERT_TRUE(what) << "set ZORBIN_PROOF=\"<level> <all|noswitch>\"";
    std::istringstream in(what);
    std::string level, kind;
    in >> level >> kind;
    LevelBot::Options options;
    options.noSwitch = kind == "noswitch";
    if (const char* miss = std::getenv("ZORBIN_PROOF_MISS_AFTER")) options.missJumpAfter = std::stof(miss);
    if (const char* hints = std::getenv("ZORBIN_PROOF_HINTS")) {
        std::istringstream hs(hints);
        for (std::string h; hs >> h;) {
            const auto colon = h.find(':');
            options.hints.push_back({std::stof(h.substr(0, colon)), colon == std::string::npos ? 16 : std::stoi(h.substr(colon + 1))});
        }
    }
    LevelBot bot(options);
    std::ofstream trace;
    if (const char* t = std::getenv("ZORBIN_PROOF_TRACE")) trace.open(t);
    ReplayFile base;
    base.level = level;
    base.maxFrames = 90 * 60;
    ReplayFile recorded;
    const auto pilot = [&](int frame, std::vector<ReplayFile::Entry>& out) {
        bot(frame, out);
        if (!trace.is_open()) return;
        if (auto* player = FindObjectOfType<PlayerController>()) {
            const glm::vec2 p = player->GetComponent<Rigidbody2D>()->Position();
            trace << frame << ' ' << p.x << ' ' << p.y << ' ' << player->GetComponent<GroundedCheck>()->IsGrounded() << '\n';
        }
    };
    // A run starts from the progress the committed proofs before it in kKinds leave.
    bool keep = false;
    for (const std::string before : kKinds) {
        if (before == kind) break;
        if (!fs::exists(ProofPath(level, before))) continue;
        std::string error;
        const auto earlier = ReplayFile::Load(ProofPath(level, before).string(), error);
        ASSERT_TRUE(earlier) << error;
        ASSERT_EQ(Play(level, *earlier, keep).outcome, "finished");
        keep = true;
    }
    const LevelRunner::Report r = Play(level, base, keep, pilot, &recorded);
    fs::remove_all(ProgressDir(level));
    std::printf("%s", r.ToJson().c_str());
    const bool proved = Proves(kind, r);
    ASSERT_TRUE(proved) << level << " (" << kind << ") not proved";
    recorded.maxFrames = r.frames + 60;
    std::string error;
    fs::create_directories(Content() / "proofs");
    ASSERT_TRUE(recorded.Save(ProofPath(level, kind).string(), error)) << error;
}

}  // namespace
}  // namespace zorbin::test
