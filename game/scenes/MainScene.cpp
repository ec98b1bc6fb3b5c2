#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/GameAudioAssets.h"
#include "game/audio/GameSoundController.h"
#include "game/effects/DeathEffect.h"
#include "game/effects/FinishEffect.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/GameCameraAngle.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TweenPosition.h"
#include "game/scenes/LevelLoader.h"
#include "game/scenes/PlayerPrefab.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PauseManager.h"

namespace zorbin {

void MainScene::Build(Scene&) {
    PlayerPrefab::Register();

    GameObject& managers = GameObject::Create("GameManagers");
    managers.AddComponent<MainGameSetup>();
    managers.AddComponent<TimeManager>();
    managers.AddComponent<GameControlsManager>();
    auto& core = managers.AddComponent<CoreManagers>();
    auto& parts = managers.AddComponent<MainGameParts>();

    GameObject* player = Instantiate(PlayerPrefab::kName);
    auto* controller = player->GetComponent<PlayerController>();
    auto* playerBody = player->GetComponent<Rigidbody2D>();

    // Camera rig: a kinematic body chases the player; the holder takes the pause and finish
    // nudges; the camera itself shakes.
    GameObject& rig = GameObject::Create("GameCamera");
    auto& rigBody = rig.AddComponent<Rigidbody2D>();
    rigBody.SetBodyType(RigidbodyType2D::Kinematic);
    auto& follow = rig.AddComponent<GameCameraFollow>();
    follow._targetRigidBody2D = playerBody;
    follow._areaDetector = player->GetComponent<AreaDetector>();
    GameObject& holder = GameObject::Create("CameraHolder");
    holder.GetTransform().SetParent(&rig.GetTransform(), false);
    auto& tween = holder.AddComponent<TweenPosition>();
    GameObject& camera = GameObject::Create("MainCamera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetParent(&holder.GetTransform(), false);
    auto& shake = camera.AddComponent<Screenshake>();
    camera.AddComponent<GameCameraAngle>()._playerTransform = &player->GetTransform();

    GameObject& hudGo = GameObject::Create("HUD");
    auto& hud = hudGo.AddComponent<HUDManager>();
    GameObject& pauseGo = GameObject::Create("Pause");
    auto& pause = pauseGo.AddComponent<PauseManager>();

    GameObject& effects = GameObject::Create("Presentations");
    auto& death = effects.AddComponent<DeathEffect>();
    auto& finish = effects.AddComponent<FinishEffect>();
    GameObject& groundDeath = GameObject::Create("GroundDeathEffect");
    controller->_groundDeathEffect = &groundDeath.AddComponent<GroundDeathEffect>();

    core._HUDManager = &hud;
    core._pauseManager = &pause;
    parts._playerController = controller;
    parts._playerRigidbody2D = playerBody;
    parts._gameCameraFollow = &follow;
    parts._gameCameraTweenPosition = &tween;
    parts._deathEffect = &death;
    parts._finishEffect = &finish;
    parts._mainCameraScreenshake = &shake;

    GameAudioAssets::CreateGameSoundManager();
    GameObject& music = GameObject::Create("Music");
    GameAudioAssets::AddMusicStarter(music, {GameAudioAssets::WorldMusic(MainGameSetup::StaticWorldNum())},
                                     GameAudioAssets::kLevelMusicVolume);

    // Last, so its Awake finds every registry filled.
    GameObject& gameplay = GameObject::Create("GameplayManager");
    auto& manager = gameplay.AddComponent<GameplayManager>();
    gameplay.AddComponent<LevelLoader>();
    gameplay.AddComponent<GameSoundController>()._gameplayManager = &manager;
}

}  // namespace zorbin
