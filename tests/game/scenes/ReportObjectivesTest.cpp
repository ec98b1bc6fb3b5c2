/*
 * Writes a small level to a temporary file, runs it without input and checks which objectives the
 * report says were met. Play builds the level text, prepares the scene from the file, sets it up
 * as a custom level and then runs it. The two runs differ only in the height of the crystal, so a
 * changed verdict comes from the pickup itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"

namespace zorbin::test {
namespace {

namespace fs = std::filesystem;

// Flat ground to the finish with pickups on the way: a run without input picks them all.
std::string StraightLevel(bool crystalOutOfReach) {
    std::string s = R"({"format":"zorbin-level/1","name":"ReportLevel","playerStart":[0,1.05],"playerStartColor":"Blue",)";
    s += R"("finish":{"pos":[20,3],"size":[0.5,6]},)";
    s += R"("platforms":[{"shape":"box","pos":[15,0.7],"size":[40,0.6],"tag":"NeutralGround"}],)";
    s += R"("coins":[[5,1.6],[7,1.6]],)";
    // At 1.6 the crystal is level with the coins on the zorbin's way; at 9 the rolling zorbin
    // passes far below it.
    s += std::string(R"("crystals":[[12,)") + (crystalOutOfReach ? "9" : "1.6") + "]]}";
    return s;
}

LevelRunner::Report Play(const std::string& tag, bool crystalOutOfReach) {
    const fs::path dir = fs::temp_directory_path() / ("zorbin-report-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    PreferenceStore::ResetShared(dir);
    const fs::path file = dir / "level.json";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before PrepareLevel reads it.
    std::ofstream(file) << StraightLevel(crystalOutOfReach);
    HeadlessBackend backend;
    RegisterGameScenes();
    std::string error;
    auto scene = LevelRunner::PrepareLevel(file.string(), error);
    EXPECT_TRUE(scene) << error;
    MainGameSetup::Setup(0, 0);
    MainGameSetup::SetupCustomLevel(LevelStaticData(*scene, *scene, false, 0, 0, 0, "", ""));
    ReplayFile replay;
    replay.level = *scene;
    // A limit of 1200 frames ends the run even if the finish is not reached.
    replay.maxFrames = 60 * 20;
    auto report = LevelRunner::Run(backend, *scene, replay);
    fs::remove_all(dir);
    return report;
}

// A level played from a file stores nothing, yet its report tells what the run achieved.
TEST(ReplayReport, ObjectivesMetComeFromTheRunItself) {
    const auto all = Play("all", false);
    ASSERT_EQ(all.outcome, "finished");
    EXPECT_TRUE(all.metCoins);
    EXPECT_TRUE(all.metCrystals);
    EXPECT_TRUE(all.metNoColorSwitch);
    EXPECT_FALSE(all.objectiveCoins);  // nothing stored for a level from a file
    // Matches the exact text, so key order and spacing in the JSON count as well.
    EXPECT_NE(all.ToJson().find(R"("objectivesMet": {"coins": true, "crystals": true, "noColorSwitch": true})"),
              std::string::npos);
    const auto missed = Play("missed", true);
    ASSERT_EQ(missed.outcome, "finished");
    // The coins still count although the crystal was missed: each objective is judged on its own.
    EXPECT_TRUE(missed.metCoins);
    EXPECT_FALSE(missed.metCrystals);
}

}  // namespace
}  // namespace zorbin::test
