#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/effects/DeathEffect.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelFile.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PauseManager.h"
#include "game/ui/hud/PauseMenuManager.h"

namespace zorbin::test {

// A fresh preference store (and so fresh progress) for one test.
inline std::filesystem::path FreshStore(const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() / ("zorbin-flow-" + std::to_string(::getpid()) + "-" + tag);
    std::filesystem::remove_all(dir);
    PreferenceStore::ResetShared(dir);
    PreferenceStore::Shared().DeleteAll();
    return dir;
}

// Flat neutral ground from x = 0 to `groundEnd`, then a drop below the level (death by falling).
struct FlowLevelDef {
    float groundEnd = 30.0f;
    float finishX = 200.0f;     // beyond the ground: unreachable by default
    float checkpointX = -1.0f;  // < 0: no checkpoint
    std::string checkpointColor = "Red";
    std::string extra = "";  // more top-level members, each with its leading comma
};

inline std::string FlowLevelJson(const FlowLevelDef& d) {
    const std::string g = std::to_string(d.groundEnd);
    std::string s = R"({"format":"zorbin-level/1","name":"FlowLevel","playerStart":[2,1.2],"playerStartColor":"Blue",)";
    s += R"("finish":{"pos":[)" + std::to_string(d.finishX) + R"(,2],"size":[0.5,6]},)";
    s += R"("platforms":[{"shape":"box","pos":[)" + std::to_string(d.groundEnd / 2) + R"(,0.5],"size":[)" + g +
         R"(,1],"tag":"NeutralGround"}])";
    if (d.checkpointX >= 0)
        s += R"(,"checkpoints":[{"pos":[)" + std::to_string(d.checkpointX) + R"(,2],"size":[0.5,6],"color":")" +
             d.checkpointColor + R"("}])";
    return s + d.extra + "}";
}

// The real game scenes with a level of the test's own, entered as world/level of the
// authored data so progress, tutorial flag and leaderboard follow that record. The level
// scene's loader brings in "Main" as in the game. By default it is W0L03, the first level that
// is not a tutorial.
class FlowRun {
public:
    static constexpr float kDt = 0.02f;  // one physics step per frame
    static constexpr const char* kScene = "FlowLevel";

    explicit FlowRun(const FlowLevelDef& def = {}, int world = 0, int level = 3, const std::string& tag = "run") {
        FreshStore(tag + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Screen::SetSize(1280, 720);
        RegisterGameScenes();
        std::string error;
        auto lv = LevelFile::Parse(FlowLevelJson(def), "flow.json", error);
        if (!lv) {
            ADD_FAILURE() << error;
            return;
        }
        SceneRegistry::Register(kScene, [lv = *lv](Scene& scene) { LevelSceneBuilder::Build(scene, lv); });
        MainGameSetup::Setup(world, level);
        script.Attach(backend.GetRuntime());
        SceneManager::LoadScene(kScene);
        // Zero-length frames build the pair of scenes and run their starts without a physics step.
        for (int i = 0; i < 3 && !(Gm() && Gm()->GameState() == GameplayManager::GameStateEnum::Playing); ++i)
            backend.Step(0.0f);
        if (!Gm()) ADD_FAILURE() << "no gameplay manager";
    }
    ~FlowRun() { script.Detach(); }

    GameplayManager* Gm() const { return FindObjectOfType<GameplayManager>(); }
    // Through the registry: a dead player's object is inactive, and object searches skip it.
    PlayerController* Player() const { return Parts() ? Parts()->_playerController.Get() : nullptr; }
    Rigidbody2D* Body() const { return Parts() ? Parts()->_playerRigidbody2D.Get() : nullptr; }
    HUDManager* Hud() const { return CoreManagers::Instance()->_HUDManager.Get(); }
    PauseManager* Pause() const { return CoreManagers::Instance()->_pauseManager.Get(); }
    MainGameParts* Parts() const { return MainGameParts::Instance(); }
    TimeManager* Clock() const { return TimeManager::Instance(); }
    LevelDynamicData Record(int world = 0, int level = 3) const {
        return GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(world, level);
    }
    std::string Active() const { return SceneManager::ActiveSceneName(); }

    void Run(int frames, float dt = kDt) { backend.RunFrames(frames, dt); }
    bool RunUntil(const std::function<bool()>& p, int maxFrames, float dt = kDt) {
        return backend.RunUntil(p, maxFrames, dt);
    }
    // Runs frames of `dt` until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = kDt) { Run(static_cast<int>(seconds / dt + 0.5f), dt); }
    void PressPause() { Hud()->PauseButtonPressed(); }
    void PressContinue() { Pause()->Menu()->ContinueButtonPressed(); }
    void PressHome() { Pause()->Menu()->HomeButtonPressed(); }
    void PressRestart() { Pause()->Menu()->RestartButtonPressed(); }
    // Pauses and waits out the menu's guard, so its buttons work.
    void PauseAndWait() {
        PressPause();
        RunFor(0.6f);
    }

    HeadlessBackend backend;
    InputScript script;
};

// Every state a gameplay manager reports, in order.
struct StateLog {
    explicit StateLog(GameplayManager& gm)
        : _changes(gm.GameStateDidChangeEvent.Add([this](GameplayManager::GameStateEnum s) { states.push_back(s); })) {}
    std::vector<GameplayManager::GameStateEnum> states;

private:
    Subscription _changes;
};

}  // namespace zorbin::test
