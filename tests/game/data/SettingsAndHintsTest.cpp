/*
 * Covers the stored settings, the hints shown before a level and the timing of the review request.
 * All tests run on the data fixture, whose preference store starts without saved values, and they
 * check the stored keys directly as well as the accessors. Hints and review requests remember that
 * they were shown, so the order of calls within a test matters: the same question gets a different
 * answer once it has been answered or marked.
 */
#include <gtest/gtest.h>

#include "game/data/GameDataManager.h"
#include "game/data/HintsManager.h"
#include "game/data/LocalSettings.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "tests/game/data/DataFixture.h"

namespace zorbin {
namespace {

using LocalSettingsTest = test::DataFixture;
using HintsTest = test::DataFixture;
using RateTest = test::DataFixture;

TEST_F(LocalSettingsTest, DefaultsOfAnEmptyStore) {
    EXPECT_EQ(LocalSettings::MusicVolume(), 0.4f);
    EXPECT_EQ(LocalSettings::SoundVolume(), 1.0f);
    EXPECT_EQ(LocalSettings::GraphicsQuality(), 2);
    EXPECT_FALSE(LocalSettings::ScreenRecording());
    EXPECT_FALSE(LocalSettings::FlipControls());
    EXPECT_EQ(LocalSettings::LevelSelelectionLeaderboardScope(), LeaderboardScope::Friends);
}

TEST_F(LocalSettingsTest, WritesGoToTheStoreUnderTheirKeysAndRaiseEvents) {
    std::vector<float> music;
    std::vector<LeaderboardScope> scopes;
    const Subscription musicVolumeHasChanged = LocalSettings::MusicVolumeHasChangedEvent().Add([&](float v) {
        EXPECT_EQ(LocalSettings::MusicVolume(), v);  // stored before the event
        music.push_back(v);
    });
    const Subscription scopeChanged = LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent().Add(
        [&](LeaderboardScope s) { scopes.push_back(s); });
    LocalSettings::SetMusicVolume(0.25f);
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
    LocalSettings::SetSoundVolume(0.0f);
    LocalSettings::SetFlipControls(true);
    LocalSettings::SetScreenRecording(true);
    LocalSettings::SetGraphicsQuality(1);
    EXPECT_EQ(music, std::vector<float>{0.25f});
    EXPECT_EQ(scopes, std::vector<LeaderboardScope>{LeaderboardScope::Everyone});
    PreferenceStore& store = PreferenceStore::Shared();
    EXPECT_EQ(store.GetFloat("MusicVolume"), 0.25f);
    // The fallback of 9 tells a stored 0 from a missing key, which would give 9 here.
    EXPECT_EQ(store.GetFloat("SoundVolume", 9), 0.0f);
    EXPECT_EQ(store.GetInt("LevelSelelectionLeaderboardScope"), 1);
    EXPECT_EQ(store.GetInt("FlipControls"), 1);
    // The key is spelled exactly like this. Changing it would lose the setting in stores that
    // already hold it.
    EXPECT_EQ(store.GetInt("ScreenRecor"), 1);
    EXPECT_EQ(store.GetInt("GraphicsQuality"), 1);
    store.SetInt("ScreenRecor", 2);
    EXPECT_FALSE(LocalSettings::ScreenRecording());  // only 1 is true
}

TEST_F(LocalSettingsTest, ListenersDoNotOutliveTheirRuntime) {
    int calls = 0;
    const Subscription soundVolumeHasChanged = LocalSettings::SoundVolumeHasChangedEvent().Add([&](float) { ++calls; });
    // The subscription object is still in scope after the restart, yet its listener must not hear
    // the change made in the new runtime.
    Restart();
    LocalSettings::SetSoundVolume(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(HintsTest, SpeedUpHintFirstThenLateSwitchEachOnceAndNeverOnTutorials) {
    GameDataManager* data = GameDataManager::Instance();
    // Index of the first level of each kind in world 0, or -1 if there is none. The tutorial part
    // is skipped without one, while a normal level is required.
    int tutorial = -1, normal = -1;
    const auto& levels = data->GameStaticData().Worlds()[0].Levels();
    for (int l = 0; l < static_cast<int>(levels.size()); ++l) {
        if (levels[static_cast<std::size_t>(l)].IsTutorial() && tutorial < 0) tutorial = l;
        if (!levels[static_cast<std::size_t>(l)].IsTutorial() && normal < 0) normal = l;
    }
    ASSERT_GE(normal, 0);
    using H = HintsManager::HintsEnum;
    EXPECT_EQ(HintsManager::HintToShowBeforeLevel(0, normal), H::None);  // nothing done yet
    if (tutorial >= 0) {
        // All objectives are done here, so only the tutorial flag can be holding the hint back.
        data->SetLevelDynamicDataForCurrentPlayer(0, tutorial, LevelDynamicData(true, 1, true, true, true, 5));
        EXPECT_EQ(HintsManager::HintToShowBeforeLevel(0, tutorial), H::None);
    }
    data->SetLevelDynamicDataForCurrentPlayer(0, normal, LevelDynamicData(true, 1, true, true, true, 5));
    // Asking also marks the returned hint as shown. That is why three identical calls give the
    // speed-up hint, then the late switch hint, then none.
    EXPECT_EQ(HintsManager::HintToShowBeforeLevel(0, normal), H::SpeedUpPickups);  // priority
    EXPECT_EQ(HintsManager::HintToShowBeforeLevel(0, normal), H::LateColorSwitch);
    EXPECT_EQ(HintsManager::HintToShowBeforeLevel(0, normal), H::None);
    const PlayerDynamicData& player = data->GameDynamicData().CurrentPlayerData();
    EXPECT_TRUE(player.SpeedUpPickupsHintWasShown());
    EXPECT_TRUE(player.LateColorSwitchHintWasShown());
}

TEST_F(HintsTest, OneObjectiveDueForTheSpeedUpHintOnly) {
    GameDataManager* data = GameDataManager::Instance();
    const int last = data->WorldStaticData(0).NumberOfLevels() - 1;
    // Only coins are collected and the level is unfinished: enough for the speed-up hint, not for
    // the late switch hint.
    data->SetLevelDynamicDataForCurrentPlayer(0, last, LevelDynamicData(false, 0.5f, true, false, false, 0));
    EXPECT_TRUE(HintsManager::ShouldShowSpeedUpPickupsHint(0, last));
    EXPECT_FALSE(HintsManager::ShouldShowLateColorSwitchHint(0, last));
}

TEST_F(RateTest, ReviewRequestTiming) {
    double now = 1.7e9;
    // The clock reads the local variable by reference, so adding to it below moves the time on.
    RateOnTheAppStoreManager::SetClockForTesting([&] { return now; });
    EXPECT_TRUE(RateOnTheAppStoreManager::ShouldShowRateRequest());  // fresh install
    RateOnTheAppStoreManager::MarkRequestWasShown();
    EXPECT_FALSE(RateOnTheAppStoreManager::ShouldShowRateRequest());
    // The timestamp is kept as a float. At this size floats lie 128 s apart, and 1.7e9 is a
    // multiple of 128, so it is stored exactly.
    EXPECT_EQ(RateOnTheAppStoreManager::PreviousReviewRequestTimestamp(), static_cast<float>(now));
    // 86400 is 675 steps of 128 s, so the elapsed time comes out as exactly one day here, and
    // exactly one day is refused.
    now += 86400.0;  // exactly a day (give or take the float's 128 s steps) is not enough
    EXPECT_FALSE(RateOnTheAppStoreManager::ShouldShowRateRequest());
    // 86600 s since the request, more than one float step beyond the day, so rounding cannot pull
    // it back to the limit.
    now += 200.0;
    EXPECT_TRUE(RateOnTheAppStoreManager::ShouldShowRateRequest());
    RateOnTheAppStoreManager::SetShouldNotShowReviewRequestAnymore();
    EXPECT_EQ(PreferenceStore::Shared().GetInt("ShouldNotShowReviewRequestAnymore"), 1);
    // More than eleven days later the request would be due again, but the stored flag outranks the
    // timing.
    now += 1e6;
    EXPECT_FALSE(RateOnTheAppStoreManager::ShouldShowRateRequest());
    // The clock holds a reference to a local of this test and has to be dropped before the test
    // returns.
    RateOnTheAppStoreManager::SetClockForTesting({});
}

}  // namespace
}  // namespace zorbin
