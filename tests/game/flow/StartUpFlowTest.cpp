/*
 * Runs the intro scene from a fresh preference store and checks where it leads and after how long.
 * RunIntro steps until the active scene changes and returns the number of frames, which the tests
 * turn into seconds. The first-start key decides the route: without it the intro goes to the first
 * level, with it to the main menu. The key must therefore be set before RunIntro is called.
 */
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "game/core/IntroController.h"

namespace zorbin::test {
namespace {

constexpr float kDt = 0.02f;

bool Loaded(const std::string& name) { return SceneManager::GetSceneByName(name) != nullptr; }
// The wait ends within a frame; the scene it loads is built at the start of the next one.
constexpr float kLatency = 3 * kDt;

// Runs the intro on a store that has or lacks "FirstGameStart"; returns the frames until it left.
int RunIntro(HeadlessBackend& backend, const std::string& expectedScene) {
    SceneManager::LoadScene("Intro");
    // A step of zero length lets the scene load without using up any of the measured wait.
    backend.Step(0.0f);
    EXPECT_TRUE(FindObjectOfType<IntroController>());
    int frames = 0;
    // The cap of 400 frames is 8 s, so an intro that never leaves fails the check below instead of
    // hanging.
    while (SceneManager::ActiveSceneName() == "Intro" && frames < 400) {
        backend.Step(kDt);
        ++frames;
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), expectedScene);
    return frames;
}

TEST(StartUpFlow, FirstStartGoesStraightIntoTheFirstLevelWithMain) {
    FreshStore("intro-first");
    HeadlessBackend backend;
    Screen::SetSize(1280, 720);
    RegisterGameScenes();
    // Deliberately not the first level, so the zeros checked further down prove that the intro
    // chose it.
    MainGameSetup::Setup(1, 3);
    const std::string first = GameDataManager::Instance()->LevelStaticData(0, 0).SceneName();
    const int frames = RunIntro(backend, first);
    // With frames of 0.02 s the bounds allow 115 to 118 frames.
    EXPECT_GE(frames * kDt, 2.3f - 1e-4f);
    EXPECT_LE(frames * kDt, 2.3f + kLatency);
    EXPECT_EQ(PreferenceStore::Shared().GetInt(IntroController::kFirstStartKey, 0), 1);
    EXPECT_EQ(MainGameSetup::StaticWorldNum(), 0);
    EXPECT_EQ(MainGameSetup::StaticLevelNum(), 0);
    backend.RunFrames(2, kDt);
    EXPECT_TRUE(Loaded(GameScenesManager::kMainGameSceneName));
    EXPECT_TRUE(FindObjectOfType<GameplayManager>());
    EXPECT_EQ(SceneManager::ActiveSceneName(), first);
}

TEST(StartUpFlow, LaterStartsOpenTheMainMenuAfterTwoSeconds) {
    FreshStore("intro-later");
    PreferenceStore::Shared().SetInt(IntroController::kFirstStartKey, 1);
    HeadlessBackend backend;
    RegisterGameScenes();
    const int frames = RunIntro(backend, GameScenesManager::kMainMenuSceneName);
    EXPECT_GE(frames * kDt, 2.0f - 1e-4f);
    EXPECT_LE(frames * kDt, 2.0f + kLatency);
    EXPECT_FALSE(Loaded(GameScenesManager::kMainGameSceneName));
}

}  // namespace
}  // namespace zorbin::test
