/*
 * Exercises the progress manager across pauses, quits, restarts and cloud data, on a store in a
 * temporary folder. Tests change progress through the manager, cause a save, and then read the
 * disk through Reopened or start over with Restart. Restart replaces the backend, so the manager
 * is fetched again after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/data/ProgressJson.h"
#include "game/data/ProgressStore.h"
#include "game/data/SerializationHelpers.h"
#include "tests/game/data/DataFixture.h"

namespace zorbin {
namespace {

using GameDataManagerTest = test::DataFixture;

TEST_F(GameDataManagerTest, FirstLaunchStartsEmptyAndTheFirstPauseWritesTheRoot) {
    GameDataManager* data = GameDataManager::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->NumberOfWorlds(), 2);
    EXPECT_FALSE(data->LevelDynamicDataForCurrentPlayer(0, 0).IsFinished());
    // Creating the manager and reading progress must not write anything; a reopened store sees
    // just what reached the disk.
    EXPECT_FALSE(Reopened().HasKey(GameDataManager::kGameDynamicDataKey));
    _backend->GetRuntime().SetApplicationPaused(true);
    std::string error;
    auto saved = ProgressJson::FromText(Reopened().GetString(GameDataManager::kGameDynamicDataKey), error);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Players().size(), 2u);
    EXPECT_EQ(saved->Players()[1], nullptr);
    EXPECT_EQ(saved->CurrentPlayerNum(), 0);
}

TEST_F(GameDataManagerTest, PauseSavesResumeDoesNotAndProgressSurvivesARestart) {
    GameDataManager* data = GameDataManager::Instance();
    data->SetLevelDynamicDataForCurrentPlayer(1, 3, LevelDynamicData(true, 1, true, false, false, 31.5f));
    data->SetLastPlayedLevelForCurrentPlayer(1, 3);
    _backend->GetRuntime().SetApplicationPaused(true);
    // Set after the pause has already saved, so this level exists in memory alone. Resuming must
    // not write it, and the restart below therefore loses it.
    data->SetLevelDynamicDataForCurrentPlayer(1, 4, LevelDynamicData(true, 1, false, false, false, 9));
    _backend->GetRuntime().SetApplicationPaused(false);  // not written
    Restart();
    GameDataManager* again = GameDataManager::Instance();
    EXPECT_EQ(again->LevelDynamicDataForCurrentPlayer(1, 3).Time(), 31.5f);
    EXPECT_FALSE(again->LevelDynamicDataForCurrentPlayer(1, 4).IsFinished());
    EXPECT_EQ(again->LastPlayedWorldNumForCurrentPlayer(), 1);
    EXPECT_EQ(again->LastPlayedLevelNumForCurrentPlayer(), 3);
}

TEST_F(GameDataManagerTest, ResetThenQuitLeavesAnEmptyRootAndNoSettings) {
    GameDataManager* data = GameDataManager::Instance();
    data->SetLevelDynamicDataForCurrentPlayer(0, 0, LevelDynamicData(true, 1, true, true, true, 10));
    PreferenceStore::Shared().SetFloat("MusicVolume", 0.1f);
    PreferenceStore::Shared().SetInt("USE_GOOGLE_PLAY", 0);
    // Puts the progress and both settings on disk first, so that the reset has something to remove
    // there.
    data->Save();
    data->ResetProgress();
    _backend->GetRuntime().Quit();
    PreferenceStore store = Reopened();
    EXPECT_FALSE(store.HasKey("MusicVolume"));
    EXPECT_FALSE(store.HasKey("USE_GOOGLE_PLAY"));
    // The progress key is not removed like the settings: it holds the text of a fresh root.
    EXPECT_EQ(store.GetString(GameDataManager::kGameDynamicDataKey), ProgressJson::ToText(GameDynamicData()));
}

TEST_F(GameDataManagerTest, UnreadableProgressIsKeptAsideBeforeItIsOverwritten) {
    // The text breaks off inside a number, after marking level 0 as finished, so a partial load
    // would show up in the check below.
    const std::string broken = R"({"_players":[{"_worlds":[{"_levelsData":[{"_finished":true,"_time":12.)";
    PreferenceStore::Shared().SetString(GameDataManager::kGameDynamicDataKey, broken);
    // The broken text has to be on disk, because Restart reads the store from its file again.
    ASSERT_TRUE(PreferenceStore::Shared().Save());
    Restart();
    // Capturing starts before the manager is fetched, so that the warning about the unreadable
    // progress is caught.
    LogCapture log;
    GameDataManager* data = GameDataManager::Instance();
    EXPECT_FALSE(data->LevelDynamicDataForCurrentPlayer(0, 0).IsFinished());  // fresh root, game runs
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(ProgressStore::kUnreadableKeyPrefix), std::string::npos);
    data->Save();
    PreferenceStore store = Reopened();
    int kept = 0;
    // The full key of the kept copy is not fixed here, so it is found by prefix; rfind with
    // position 0 matches only at the start of the key.
    for (const auto& [key, value] : store.Values())
        if (key.rfind(ProgressStore::kUnreadableKeyPrefix, 0) == 0) {
            ++kept;
            EXPECT_EQ(std::get<std::string>(value), broken);
        }
    EXPECT_EQ(kept, 1);
    std::string error;
    // The normal key is readable again after the save, while the copy still holds the broken text
    // unchanged.
    EXPECT_TRUE(ProgressJson::FromText(store.GetString(GameDataManager::kGameDynamicDataKey), error));
}

TEST_F(GameDataManagerTest, CloudHookReplacesProgressOnlyWithAReadableStream) {
    GameDataManager* data = GameDataManager::Instance();
    GameDynamicData cloud;
    cloud.CurrentPlayerData().WorldData(0).SetLevelData(2, LevelDynamicData(true, 1, true, true, false, 8));
    std::string error;
    // The hook takes the serialized object as bytes and replaces the progress in memory, so the
    // level is visible without a restart.
    data->HandleICloudSyncManagerDidReceiveNewDataEvent(*SerializationHelpers::SerializeObject(cloud, error));
    EXPECT_EQ(data->LevelDynamicDataForCurrentPlayer(0, 2).Time(), 8.0f);
    const std::vector<std::uint8_t> junk = {0, 1, 2, 3};
    data->HandleICloudSyncManagerDidReceiveNewDataEvent(junk);
    // The junk is dropped and the progress from the earlier stream stays, rather than falling back
    // to an empty root.
    EXPECT_EQ(data->LevelDynamicDataForCurrentPlayer(0, 2).Time(), 8.0f);
}

// A bad world number and a bad level number each give level data with an empty scene name and log
// one error, so callers need not check the range first.
TEST_F(GameDataManagerTest, StaticDataOutsideTheAuthoredArraysIsAnErrorNotACrash) {
    GameDataManager* data = GameDataManager::Instance();
    LogCapture log;
    EXPECT_EQ(data->LevelStaticData(99, 0).SceneName(), "");
    EXPECT_EQ(data->LevelStaticData(0, 999).SceneName(), "");
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(data->LevelStaticData(0, 0).SceneName(), data->GameStaticData().Worlds()[0].Levels()[0].SceneName());
}

}  // namespace
}  // namespace zorbin
