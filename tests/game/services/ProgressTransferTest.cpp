/*
 * Exports progress, scores, runs and achievements as one JSON text and merges such a text into
 * another folder. Each test folder holds two preference stores, one for level progress and one for
 * the game service; helpers fill them with the encoded strings, and export and import work on
 * both. Imports that must be refused are checked by comparing the bytes of both files on disk
 * before and after, which is why those tests save their stores first.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/PreferenceStore.h"
#include "game/data/ProgressJson.h"
#include "game/data/ProgressStore.h"
#include "game/services/LocalGameService.h"
#include "game/services/ProgressTransfer.h"
#include "game/services/RunRecord.h"

namespace zorbin {
namespace {

namespace fs = std::filesystem;
using J = nlohmann::json;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A data folder: the progress store and the game service's file beside it.
struct Folder {
    // The stores are opened after the folder has been emptied and created. Two folders alive in
    // one test need different tags, because each wipes its path first.
    explicit Folder(const std::string& tag)
        : dir(fs::temp_directory_path() / ("zorbin-transfer-" + std::to_string(::getpid()) + "-" + tag)) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        progress = std::make_unique<PreferenceStore>(dir / "progress.dat");
        service = std::make_unique<PreferenceStore>(dir / LocalGameService::kFileName);
    }
    ~Folder() { fs::remove_all(dir); }

    // Decodes the stored progress, or starts with an empty one, replaces a single level and writes
    // everything back, so repeated calls add up. Text that is already stored must be readable, as
    // the parse result is used unchecked.
    void SetLevel(int world, int level, const LevelDynamicData& record) {
        std::string error;
        const std::string text = progress->GetString(ProgressStore::kGameDynamicDataKey);
        GameDynamicData root = text.empty() ? GameDynamicData() : *ProgressJson::FromText(text, error);
        root.PlayerData(0).WorldData(world).SetLevelData(level, record);
        progress->SetString(ProgressStore::kGameDynamicDataKey, ProgressJson::ToText(root));
        progress->Save();
    }
    // Unreadable progress gives a default record, so a test then fails on its values and does not
    // stop on a missing result.
    LevelDynamicData Level(int world, int level) {
        std::string error;
        auto root = ProgressJson::FromText(progress->GetString(ProgressStore::kGameDynamicDataKey), error);
        return root ? root->PlayerData(0).WorldData(world).LevelData(level) : LevelDynamicData();
    }
    // A failed export is reported as a test failure, and the empty text lets the test go on.
    std::string Export() {
        std::string error;
        auto text = ProgressTransfer::ExportText(*progress, *service, error);
        EXPECT_TRUE(text) << error;
        return text.value_or("");
    }
    bool Import(const std::string& text, std::string& error) { return ProgressTransfer::ImportText(text, *progress, *service, error); }
    std::string Files() { return ReadAll(progress->FilePath()) + "|" + ReadAll(service->FilePath()); }

    fs::path dir;
    std::unique_ptr<PreferenceStore> progress, service;
};

RunRecord SomeRun(float finish) {
    RunRecord r;
    r.levelHash = 1234;
    r.finishTime = finish;
    r.inputs = {{10, "jump_down"}, {22, "jump_up"}};
    r.splits = {finish * 0.5f};
    r.path = {{1.0f, 1.0f}, {1.1f, 1.2f}};
    return r;
}

// A folder with a finished level, an achievement and two scores of profile 0, the better one with
// its ghost; written as the game writes them.
void FillPlayedFolder(Folder& f) {
    f.SetLevel(0, 2, LevelDynamicData(true, 1.0f, true, false, false, 20.0f));
    {
        std::string error;
        // Needs the SetLevel call above: the stored text is parsed here without a check for an
        // empty one.
        GameDynamicData root = *ProgressJson::FromText(f.progress->GetString(ProgressStore::kGameDynamicDataKey), error);
        root.PlayerData(0).SetLastPlayedLevel(0, 2);
        f.progress->SetString(ProgressStore::kGameDynamicDataKey, ProgressJson::ToText(root));
        f.progress->Save();
    }
    // Each pair is a profile and a time in milliseconds. The runs below match by index, so 25000
    // belongs to the 25 s run and 20000 to the 20 s run.
    f.service->SetString(std::string(LocalGameService::kScoresKeyPrefix) + "board", "[[0,25000],[0,20000]]");
    RunRecord worse = SomeRun(25.0f);
    worse.path.clear();
    f.service->SetString(std::string(LocalGameService::kRunsKeyPrefix) + "board",
                         J::array({worse.ToJson(), SomeRun(20.0f).ToJson()}).dump());
    f.service->SetFloat(std::string(LocalGameService::kAchievementKeyPrefix) + "first", 100.0f);
    f.service->Save();
}

TEST(ProgressTransfer, ExportThenImportIntoAFreshFolderGivesTheSameProgress) {
    Folder played("played"), fresh("fresh");
    FillPlayedFolder(played);
    const std::string text = played.Export();
    std::string error;
    ASSERT_TRUE(fresh.Import(text, error)) << error;
    // Exporting again gives the same text, so the import lost nothing and the order of the members
    // is stable.
    EXPECT_EQ(fresh.Export(), text);
    EXPECT_EQ(fresh.Level(0, 2).Time(), 20.0f);
    const J doc = J::parse(text);
    ASSERT_EQ(doc["leaderboards"]["board"].size(), 2u);
    EXPECT_TRUE(doc["leaderboards"]["board"][1]["run"].contains("path"));
    EXPECT_EQ(doc["achievements"]["first"], 100.0);
}

TEST(ProgressTransfer, ImportingAWorseRecordKeepsTheBetterOne) {
    Folder here("here"), other("other");
    here.SetLevel(0, 2, LevelDynamicData(true, 1.0f, true, false, false, 20.0f));
    // Differs from the record in here in both time and objectives. The merge does not pick one
    // record as a whole: it keeps the lower time, 20 over 30, and the objectives of both.
    other.SetLevel(0, 2, LevelDynamicData(true, 1.0f, false, true, false, 30.0f));
    other.SetLevel(1, 0, LevelDynamicData(false, 0.6f, false, false, false, 0.0f));
    std::string error;
    ASSERT_TRUE(here.Import(other.Export(), error)) << error;
    const LevelDynamicData merged = here.Level(0, 2);
    EXPECT_TRUE(merged.IsFinished());
    EXPECT_EQ(merged.Time(), 20.0f);  // the better time stays
    EXPECT_TRUE(merged.Objective(LevelDynamicData::ObjectiveEnum::Coins));
    EXPECT_TRUE(merged.Objective(LevelDynamicData::ObjectiveEnum::Crystals));  // gained from the import
    EXPECT_FLOAT_EQ(here.Level(1, 0).Progress(), 0.6f);
}

TEST(ProgressTransfer, ImportingTwiceAddsNoScoreTwiceAndKeepsOneGhostPerProfile) {
    Folder here("twice"), other("twice-other");
    FillPlayedFolder(here);
    // A third, better time for the same profile. The first import makes three scores of two and
    // moves the ghost from 20 s to 18 s; the second must find the score already there and add
    // nothing.
    other.service->SetString(std::string(LocalGameService::kScoresKeyPrefix) + "board", "[[0,18000]]");
    other.service->SetString(std::string(LocalGameService::kRunsKeyPrefix) + "board", J::array({SomeRun(18.0f).ToJson()}).dump());
    other.service->Save();
    std::string error;
    ASSERT_TRUE(here.Import(other.Export(), error)) << error;
    ASSERT_TRUE(here.Import(other.Export(), error)) << error;
    const J doc = J::parse(here.Export());
    const J& board = doc["leaderboards"]["board"];
    ASSERT_EQ(board.size(), 3u);
    int ghosts = 0;
    for (const J& e : board) ghosts += e["run"].is_object() && e["run"].contains("path");
    EXPECT_EQ(ghosts, 1);
    EXPECT_TRUE(board[2]["run"].contains("path"));  // the new best, 18 s
}

struct Hostile {
    const char* name;
    std::string text;
    const char* message;
};

// The folder is removed again on return, so later calls can use the same tag; what remains is the
// text.
std::string Valid() {
    Folder f("valid-source");
    FillPlayedFolder(f);
    return f.Export();
}

// Starts from a new valid export on each call, so a case differs from a good file by its own edit
// and nothing else.
std::string Edited(void (*edit)(J&)) {
    J doc = J::parse(Valid());
    edit(doc);
    return doc.dump();
}

TEST(ProgressTransfer, HostileFilesChangeNothing) {
    const std::string valid = Valid();
    // The cases go from text that is no JSON to a valid export with a single bad member. Some are
    // less plain than they look: the deep one has balanced brackets but nests 100000 levels, the
    // large one exceeds the size limit by one byte, and the byte 0xff never occurs in UTF-8.
    const Hostile cases[] = {
        {"junk", "this is not progress", "not valid JSON"},
        {"truncated", valid.substr(0, valid.size() / 2), "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"bad UTF-8", "{\"format\": \"zorbin-progress\xff\"}", "not valid JSON"},
        {"deep", std::string(100000, '[') + std::string(100000, ']'), "not valid JSON"},
        {"too large", std::string(ProgressTransfer::kMaxFileBytes + 1, ' '), "8 MB"},
        {"other format", R"({"format":"zorbin-replay/1","level":"x","events":[]})", "not a progress document"},
        {"newer", Edited([](J& d) { d["version"] = 2; }), "newer version"},
        {"no version", Edited([](J& d) { d.erase("version"); }), "version"},
        {"unknown member", Edited([](J& d) { d["path"] = "/etc/passwd"; }), "unknown member"},
        {"no progress", Edited([](J& d) { d.erase("progress"); }), "progress: missing"},
        {"progress of a wrong type", Edited([](J& d) { d["progress"] = 5; }), "progress:"},
        {"profile out of range", Edited([](J& d) { d["leaderboards"]["board"][0]["profile"] = 64; }), "profile"},
        {"negative score", Edited([](J& d) { d["leaderboards"]["board"][0]["score"] = -1; }), "score"},
        {"score beyond 32 bits", Edited([](J& d) { d["leaderboards"]["board"][0]["score"] = 1ll << 40; }), "score"},
        {"board name with a control", Edited([](J& d) { d["leaderboards"]["a\nb"] = J::array(); }), "leaderboard name"},
        {"run of another format", Edited([](J& d) { d["leaderboards"]["board"][1]["run"]["format"] = "x"; }), ".run:"},
        {"run with a damaged path", Edited([](J& d) { d["leaderboards"]["board"][1]["run"]["path"] = "@@@"; }), ".run:"},
        {"run with a partial position", Edited([](J& d) { d["leaderboards"]["board"][1]["run"]["path"] = "AAAA"; }), ".run:"},
        {"inputs out of order", Edited([](J& d) { d["leaderboards"]["board"][1]["run"]["inputs"] = J::parse(R"([[5,"switch"],[1,"switch"]])"); }), ".run:"},
        {"achievement beyond 100", Edited([](J& d) { d["achievements"]["first"] = 1000; }), "achievements.first"},
        // The good part of a file is not imported when a later part is bad.
        {"good then bad", Edited([](J& d) { d["leaderboards"]["zzz"] = J::array({J{{"profile", 0}, {"score", "fast"}}}); }),
         "leaderboards.zzz[0]"},
    };
    for (const Hostile& c : cases) {
        Folder f("hostile");
        // The folder has progress and a score of its own, so a partial import, or one that cleared
        // the old data, would change the files.
        f.SetLevel(0, 0, LevelDynamicData(true, 1.0f, false, false, false, 40.0f));
        f.service->SetString(std::string(LocalGameService::kScoresKeyPrefix) + "mine", "[[0,40000]]");
        f.service->Save();
        const std::string before = f.Files();
        std::string error;
        EXPECT_FALSE(f.Import(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line";
        EXPECT_EQ(f.Files(), before) << c.name << ": changed the folder";
    }
}

TEST(ProgressTransfer, RefusesToExportFilesItCannotRead) {
    Folder here("export-unreadable");
    // Not saved on purpose of the check: export reads the stores in memory, so the bad score of -3
    // is found there.
    here.service->SetString(std::string(LocalGameService::kScoresKeyPrefix) + "board", "[[0,-3]]");
    std::string error;
    EXPECT_FALSE(ProgressTransfer::ExportText(*here.progress, *here.service, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    Folder damaged("export-damaged-progress");
    damaged.progress->SetString(ProgressStore::kGameDynamicDataKey, "{not progress");
    EXPECT_FALSE(ProgressTransfer::ExportText(*damaged.progress, *damaged.service, error));
    EXPECT_NE(error.find("progress here cannot be read"), std::string::npos) << error;
}

TEST(ProgressTransfer, RefusesToMergeIntoAServiceFileItCannotRead) {
    Folder here("unreadable");
    here.service->SetString(std::string(LocalGameService::kScoresKeyPrefix) + "board", "[[0,-3]]");
    // Saved here, because the test compares the files. The imported text itself is valid, so the
    // refusal comes from the score already in this folder.
    here.service->Save();
    const std::string before = here.Files();
    std::string error;
    EXPECT_FALSE(here.Import(Valid(), error));
    EXPECT_NE(error.find("nothing was imported"), std::string::npos) << error;
    EXPECT_EQ(here.Files(), before);
}

}  // namespace
}  // namespace zorbin
