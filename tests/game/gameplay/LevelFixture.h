#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TimeManager.h"
#include "game/scenes/LevelFile.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/scenes/PlayerPrefab.h"

namespace zorbin::test {

// Starts the attempt before the first physics step, as the gameplay manager does.
class FixtureStart final : public Component {
public:
    void Start() override {
        auto* player = FindObjectOfType<PlayerController>();
        auto* env = EnvironmentManager::Instance();
        if (!player || !env) return;
        player->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        player->SwitchColorToColor(env->_playerStartColor);
        player->MoveToStartPos(env->_playerStart->Position());
    }
};

// A level with the player placed at its start and playing, run on the headless loop with
// one physics step per frame (frame time 0.02 s) so step counts are exact. One run at a time.
class LevelRun {
public:
    static constexpr float kStep = 0.02f;
    static constexpr float W = 1280, H = 720;

    // With freshSettings false the device settings saved in the fixture's folder are kept, as
    // a restarted game finds them.
    explicit LevelRun(const std::string& json, bool freshSettings = true) { Load(json, freshSettings); }

    static void RemoveSettings() {
        PreferenceStore::ResetShared(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(SettingsFolder(), ignored);
    }
    static std::filesystem::path SettingsFolder() {
        return std::filesystem::temp_directory_path() / ("zorbin-level-fixture-" + std::to_string(::getpid()));
    }

    void Load(const std::string& json, bool freshSettings = true) {
        std::string error;
        auto level = LevelFile::Parse(json, "test.json", error);
        if (!level) {
            ADD_FAILURE() << error;
            return;
        }
        // Process ids come round again: a folder an earlier process of the same id left holds
        // its settings (a remapped key), so fresh settings start from no file at all.
        if (freshSettings) RemoveSettings();
        PreferenceStore::ResetShared(SettingsFolder());
        Screen::SetSize(static_cast<int>(W), static_cast<int>(H));
        PlayerPrefab::Register();
        SceneRegistry::Register("FixtureLevel", [lv = *level](Scene& scene) {
            LevelSceneBuilder::Build(scene, lv);
            GameObject& main = GameObject::Create("Main");
            main.AddComponent<GameControlsManager>();
            main.AddComponent<TimeManager>();
            main.AddComponent<FixtureStart>();
            main.AddComponent<MainGameParts>();  // keeps the level's loader from adding "Main"
            GameObject& death = GameObject::Create("GroundDeathEffect");
            auto& effect = death.AddComponent<GroundDeathEffect>();
            GameObject* p = Instantiate(PlayerPrefab::kName);
            p->GetComponent<PlayerController>()->_groundDeathEffect = &effect;
        });
        script.Attach(backend.GetRuntime());
        SceneManager::LoadScene("FixtureLevel");
        backend.Step(kStep);  // builds and starts the level, then runs its first step
        player = FindObjectOfType<PlayerController>();
        if (!player) {
            ADD_FAILURE() << "no player in the level";
            return;
        }
        body = player->GetComponent<Rigidbody2D>();
        color = player->GetComponent<PlayerColor>();
        death = FindObjectOfType<GroundDeathEffect>();
        deathCount = player->PlayerDidHitDeadlyElementEvent.Add([this](PlayerController&) { ++deaths; });
    }

    // The index of the next frame to run, as the script counts frames.
    int Frame() const { return script.Frame(); }
    void JumpDown(int frame) { script.TouchDown(frame, {0.75f * W, 0.3f * H}, 1); }
    void JumpUp(int frame) { script.TouchUp(frame, {0.75f * W, 0.3f * H}, 1); }
    void SwitchAt(int frame) { script.Tap(frame, {0.25f * W, 0.3f * H}, 2); }
    void Run(int frames) { backend.RunFrames(frames, kStep); }
    bool RunUntil(const std::function<bool()>& p, int maxFrames) { return backend.RunUntil(p, maxFrames, kStep); }

    glm::vec2 Pos() const { return body->Position(); }
    glm::vec2 Vel() const { return body->Velocity(); }

    HeadlessBackend backend;
    InputScript script;
    PlayerController* player = nullptr;
    Rigidbody2D* body = nullptr;
    PlayerColor* color = nullptr;
    GroundDeathEffect* death = nullptr;
    int deaths = 0;
    Subscription deathCount;
};

// Level text with the given platforms (and extra top-level members).
inline std::string Level(const std::string& platforms, const std::string& extra = "",
                         const std::string& start = "[1, 1.0]", const std::string& startColor = "Blue") {
    return R"({"format":"zorbin-level/1","name":"T","playerStart":)" + start + R"(,"playerStartColor":")" + startColor +
           R"(","finish":{"pos":[500,1],"size":[0.5,6]},"platforms":[)" + platforms + "]" + extra + "}";
}

inline std::string Box(float x, float y, float w, float h, const std::string& tag) {
    return R"({"shape":"box","pos":[)" + std::to_string(x) + "," + std::to_string(y) + R"(],"size":[)" +
           std::to_string(w) + "," + std::to_string(h) + R"(],"tag":")" + tag + R"("})";
}

}  // namespace zorbin::test
