/*
 * Drives a level attempt as a small state machine. Awake finds the other managers and subscribes
 * to their events, Start prepares the level from the stored record and enters Playing, and from
 * then on hits, the finish and the pause buttons lead to SetGameState. That method applies what a
 * state means to controls, HUD, player and camera, and starts the effects whose callbacks load the
 * next scene. Ranked runs store results in the game data, while practice and watched runs leave
 * through LoadUnrankedExit.
 */
#include "game/gameplay/GameplayManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/effects/DeathEffect.h"
#include "game/effects/FinishEffect.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GhostRunner.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PracticeRun.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TweenPosition.h"
#include "game/services/GooglePlayManager.h"
#include "game/services/LeaderboardsManager.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/hud/PauseManager.h"
#include "game/ui/menus/LevelSelectionSetup.h"

namespace zorbin {

namespace {
using State = GameplayManager::GameStateEnum;
using PlayerState = PlayerController::PlayerStateEnum;

// Gives null both when the handle is empty and when CoreManagers has no HUD, so callers need a
// single check. Pause does the same for the pause manager.
HUDManager* Hud(const Handle<CoreManagers>& core) {
    const CoreManagers* c = core.Get();
    return c ? c->_HUDManager.Get() : nullptr;
}
PauseManager* Pause(const Handle<CoreManagers>& core) {
    const CoreManagers* c = core.Get();
    return c ? c->_pauseManager.Get() : nullptr;
}
}  // namespace

// 12.3456 s becomes 12346, and 0.0125 s, exactly 12.5 ms after the float product, becomes 12. The
// range check is done in double because 2147483647 has no exact float: it would round up to
// 2147483648 and let that value through to the cast.
std::optional<int32_t> GameplayManager::ScoreFromTime(float seconds) {
    const float ms = seconds * 1000.0f;  // in 32-bit float, as the leaderboards always got it
    const double rounded = std::nearbyint(static_cast<double>(ms));  // default rounding: half to even
    // Converting anything outside the int range is undefined, and no such time is a real finish.
    if (!std::isfinite(rounded) || rounded < 0.0 || rounded > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(rounded);
}

// Null when either the parts or the controller is missing, so each caller tests the result before
// using it.
PlayerController* GameplayManager::Player() const {
    const MainGameParts* parts = _gamePartsManager.Get();
    return parts ? parts->_playerController.Get() : nullptr;
}

// A custom level answers for itself and the world and level numbers are not consulted. Without
// game data the level counts as no tutorial.
bool GameplayManager::IsTutorial() const {
    if (const auto& custom = MainGameSetup::CustomLevel()) return custom->IsTutorial();
    GameDataManager* data = GameDataManager::Instance();
    return data && data->LevelStaticData(_worldNum, _levelNum).IsTutorial();
}

// Takes the level numbers from MainGameSetup's static values, so those must be set before this
// scene wakes. An event source that does not exist yet at this point is skipped and not subscribed
// to later.
void GameplayManager::Awake() {
    Time::SetTargetFrameRate(60);
    _mainGameSetup = MainGameSetup::Instance();
    _gamePartsManager = MainGameParts::Instance();
    _timeManager = TimeManager::Instance();
    _gameControlsManager = GameControlsManager::Instance();
    _coreManagers = CoreManagers::Instance();
    _worldNum = MainGameSetup::StaticWorldNum();
    _levelNum = MainGameSetup::StaticLevelNum();

    if (PlayerController* player = Player())
        _playerHit = player->PlayerDidHitDeadlyElementEvent.Add(*this, [this](PlayerController&) { OnPlayerHit(); });
    if (HUDManager* hud = Hud(_coreManagers))
        _pausePressed = hud->PauseButtonWasPressedEvent.Add(*this, [this] { SetGameState(State::Paused); });
    if (PauseManager* pause = Pause(_coreManagers)) {
        _continuePressed = pause->ContinueButtonPressedEvent.Add(*this, [this] { SetGameState(State::Playing); });
        _homePressed = pause->HomeButtonPressedEvent.Add(*this, [this] { OnHome(); });
        _restartPressed = pause->RestartButtonPressedEvent.Add(*this, [this] { OnRestart(); });
    }
    if (GooglePlayManager* play = GooglePlayManager::Instance()) play->EnsureAuthentication();
}

void GameplayManager::Start() {
    if (TimeManager* tm = _timeManager.Get()) tm->MarkLevelStartTime();
    // Custom levels have no stored record, so data stays null and old keeps its default values for
    // the pickup and platform choices below.
    GameDataManager* data = MainGameSetup::CustomLevel() ? nullptr : GameDataManager::Instance();
    LevelDynamicData old;
    if (data) {
        old = data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum);
        if (PlayModeSetup::Ranked()) data->SetLastPlayedLevelForCurrentPlayer(_worldNum, _levelNum);
    }
    EnvironmentManager* env = EnvironmentManager::Instance();
    if (PlayerController* player = Player()) {
        player->SetPlayerState(PlayerState::Playing);
        if (env) {
            player->SwitchColorToColor(env->_playerStartColor);
            if (env->_playerStart) player->MoveToStartPos(env->_playerStart->Position());
        }
    }
    // Comes after the placement at the level start so that it can override it, and before the
    // camera reset so that the camera snaps to where the run really begins.
    if (PlayModeSetup::PlayMode() == PlayModeSetup::PlayModeEnum::Practice)
        if (PracticeRun* practice = PracticeRun::Instance()) practice->StartAtCheckpoint();
    if (MainGameParts* parts = _gamePartsManager.Get())
        if (GameCameraFollow* cam = parts->_gameCameraFollow.Get()) cam->ResetCameraPos();
    if (env) {
        if (LevelFinish* finish = env->_levelFinish.Get())
            _finishEntered = finish->PlayerDidEnterFinishEvent.Add(*this, [this] { OnFinish(); });
    }
    // The level can force the value 3; otherwise the number of objectives completed in earlier
    // runs decides.
    const bool showAll = env && env->_showAllSpeedUpPickups;
    if (SpeedUpPickupManager* s = SpeedUpPickupManager::Instance())
        s->SetNumberOfFinishedObjectives(showAll ? 3 : old.NumberOfCompletedObjectives());
    if ((env && env->_unlockAllPlatforms) || old.CanCompleteNoColorSwitchObjective())
        if (PlatformLockManager* locks = PlatformLockManager::Instance()) locks->UnlockAllPlatforms();
    const bool hideAll = env && env->_hideAllObjectivePickups;
    using O = LevelDynamicData::ObjectiveEnum;
    // Coins and crystals are hidden once their own objective was met in an earlier run, each
    // independently of the other, or both together when the level asks for it.
    if (CoinManager* c = CoinManager::Instance()) c->SetHideCoins(old.Objective(O::Coins) || hideAll);
    if (CrystalManager* c = CrystalManager::Instance()) c->SetHideCrystals(old.Objective(O::Crystals) || hideAll);
    // Comes last because it enables the controls and tells listeners that play has begun, which
    // needs the player, camera and pickups in place.
    SetGameState(State::Playing);
}

void GameplayManager::OnDestroy() {}

// Only a running attempt is paused, so a death or finish sequence is not interrupted. Coming back
// to the application does not resume play; that takes the continue button.
void GameplayManager::OnApplicationPause(bool paused) {
    if (paused && _gameState == State::Playing) SetGameState(State::Paused);
}

// Asking for the current state does nothing, so effects and saves are not repeated. There is no
// table of allowed transitions: callers such as OnFinish check the current state themselves.
// _gameState changes only after the switch, so code called from a case still reads the old state,
// while listeners of the event read the new one.
void GameplayManager::SetGameState(GameStateEnum state) {
    if (state == _gameState) return;
    Input::ResetInputAxes();
    if (GameControlsManager* c = _gameControlsManager.Get()) c->SetDisableControls(state != State::Playing);
    HUDManager* hud = Hud(_coreManagers);
    PlayerController* player = Player();
    MainGameParts* parts = _gamePartsManager.Get();
    // Without a target GameCameraFollow uses its no-target friction and elasticity and settles at
    // the last target point instead of following the player's body.
    auto stopCamera = [&] {
        if (parts)
            if (GameCameraFollow* cam = parts->_gameCameraFollow.Get()) cam->SetTargetRigidBody2D(nullptr);
    };
    switch (state) {
        case State::Playing:
            if (hud) hud->SetDisableInteraction(false);
            if (PauseManager* pause = Pause(_coreManagers)) pause->ResumeGame();
            break;
        case State::Dead:
            // Runs before the player is set to Dead, so progress is measured from the body's
            // position at the moment of the hit.
            SavePartialProgress();
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerState::Dead);
            stopCamera();
            if (parts)
                if (DeathEffect* death = parts->_deathEffect.Get())
                    death->Present(kDeathPresentDuration, true,
                                   [] { GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName()); });
            break;
        case State::Finished:
            // Must come before the finish effect is started: it fills LevelCompleteSetup, which
            // the scene loaded by the effect's callback depends on.
            if (PlayModeSetup::Ranked()) SaveFinishedLevel();
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->StopUpdatingTimeLabel = true;
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerState::Finished);
            if (parts)
                if (TweenPosition* tween = parts->_gameCameraTweenPosition.Get()) tween->SetTargetPos({0.0f, 0.0f, 1.0f});
            if (parts)
                if (FinishEffect* finish = parts->_finishEffect.Get()) {
                    // The callbacks capture the level numbers by value or nothing, not this, so
                    // they do not depend on the manager still existing when the effect ends.
                    if (PlayModeSetup::Ranked())
                        finish->Present([] { GameScenesManager::LoadScene(GameScenesManager::kLevelCompleteSceneName); });
                    else
                        finish->Present([world = _worldNum, level = _levelNum] { LoadUnrankedExit(world, level); });
                }
            break;
        case State::Paused:
            if (PauseManager* pause = Pause(_coreManagers)) pause->PauseGame();
            break;
        // Only silences the attempt. Choosing the next scene, and saving where needed, is left to
        // OnHome, OnRestart and LeaveUnrankedRun.
        case State::OutTransition:
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerState::Dead);
            stopCamera();
            break;
        case State::Undefined: break;
    }
    _gameState = state;
    GameStateDidChangeEvent.Invoke(state);
}

// Once a checkpoint is set, a hit moves the player back to it in the checkpoint's colour; the
// state stays as it is and nothing is saved. Without one, the Playing test makes further hits
// during the death or finish sequence harmless.
void GameplayManager::OnPlayerHit() {
    CheckpointManager* cpm = CheckpointManager::Instance();
    if (Checkpoint* cp = cpm ? cpm->LastCheckpoint() : nullptr) {
        if (PlayerController* player = Player()) player->TeleportToPosition(cp->GetTransform().Position(), cp->_zorbinColor);
        return;
    }
    if (_gameState == State::Playing) SetGameState(State::Dead);
}

// A player who reaches the finish after dying does not complete the level.
void GameplayManager::OnFinish() {
    if (_gameState == State::Playing) SetGameState(State::Finished);
}

// A run that is already leaving, or has finished and will leave through its finish effect, is
// ignored so that the exit is not started twice. Without a death effect the exit scene is loaded
// at once.
void GameplayManager::LeaveUnrankedRun() {
    if (_gameState == State::OutTransition || _gameState == State::Finished) return;
    SetGameState(State::OutTransition);
    const int world = _worldNum, level = _levelNum;
    MainGameParts* parts = _gamePartsManager.Get();
    if (DeathEffect* death = parts ? parts->_deathEffect.Get() : nullptr)
        death->Present(kLeavePresentDuration, false, [world, level] { LoadUnrankedExit(world, level); });
    else
        LoadUnrankedExit(world, level);
}

void GameplayManager::LoadUnrankedExit(int world, int level) {
    // Restore is tried only when the run came from the level-complete screen. If it fails, control
    // falls through to level selection, so there is still a screen to go to.
    if (PlayModeSetup::ReturnTo() == PlayModeSetup::ReturnToEnum::LevelComplete && LevelCompleteSetup::Restore()) {
        GameScenesManager::LoadScene(GameScenesManager::kLevelCompleteSceneName);
        return;
    }
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack, world, level);
    GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
}

// A ranked run saves its progress before OutTransition changes the player's state. An unranked run
// takes the other exit and saves nothing.
void GameplayManager::OnHome() {
    if (!PlayModeSetup::Ranked()) {
        LeaveUnrankedRun();
        return;
    }
    SavePartialProgress();
    SetGameState(State::OutTransition);
    const int world = _worldNum, level = _levelNum;
    if (MainGameParts* parts = _gamePartsManager.Get())
        if (DeathEffect* death = parts->_deathEffect.Get())
            death->Present(kLeavePresentDuration, false, [world, level] {
                LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack, world, level);
                GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
            });
}

// Restarting reloads the active scene behind the effect, so a fresh Awake and Start set up the new
// attempt. Unlike OnHome, it records no partial progress.
void GameplayManager::OnRestart() {
    SetGameState(State::OutTransition);
    if (MainGameParts* parts = _gamePartsManager.Get())
        if (DeathEffect* death = parts->_deathEffect.Get())
            death->Present(kLeavePresentDuration, true,
                           [] { GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName()); });
}

// Custom and unranked runs return at once, so callers need not check for them. The record is left
// untouched if anything needed to measure the distance is missing.
void GameplayManager::SavePartialProgress() {
    if (MainGameSetup::CustomLevel() || !PlayModeSetup::Ranked()) return;
    GameDataManager* data = GameDataManager::Instance();
    EnvironmentManager* env = EnvironmentManager::Instance();
    PlayerController* player = Player();
    if (!data || !env || !env->_playerStart || !player) return;
    const LevelFinish* finish = env->_levelFinish.Get();
    const Rigidbody2D* body = player->GetComponent<Rigidbody2D>();
    if (!finish || !body) return;
    const float startX = env->_playerStart->Position().x;
    const float finishX = finish->GetTransform().Position().x;
    const float span = finishX - startX;
    // Share of the way from start to finish along x: start 10, finish 210 and body 60 give 50 /
    // 200 = 0.25. Equal start and finish give 0 instead of a division by zero. The value is not
    // clamped, so a body behind the start gives a negative share.
    const float progress = span != 0.0f ? (body->Position().x - startX) / span : 0.0f;
    const LevelDynamicData partial(false, progress, false, false, false, 0.0f);
    const LevelDynamicData old = data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum);
    // The stored record goes through the merge rather than being overwritten by this attempt,
    // which carries no objectives and no time.
    data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum, GameDataManager::MergeLevelDynamicData(old, partial));
}

std::string GameplayManager::LeaderboardID() const {
    if (const auto& custom = MainGameSetup::CustomLevel()) return custom->AndroidLeaderboardID();
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->LevelStaticData(_worldNum, _levelNum).AndroidLeaderboardID() : std::string();
}

void GameplayManager::SaveFinishedLevel() {
    const auto& custom = MainGameSetup::CustomLevel();
    GameDataManager* data = custom ? nullptr : GameDataManager::Instance();
    // Read before anything is stored, because the no-switch objective, the merge and the
    // level-complete screen all need the record as it was before this run.
    const LevelDynamicData old = data ? data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum) : LevelDynamicData();
    const bool tutorial = IsTutorial();
    CoinManager* coins = CoinManager::Instance();
    CrystalManager* crystals = CrystalManager::Instance();
    // A missing manager counts as not everything picked, so the objective is not granted.
    const bool allCoins = coins && coins->AllCoinsPicked();
    const bool allCrystals = crystals && crystals->AllCrystalsPicked();
    const PlayerController* player = Player();
    // Depends on the earlier record as well as this run: finishing without a colour switch counts
    // only if that record already allowed the objective.
    const bool noSwitch = player && !player->ColorSwitchWasUsed() && old.CanCompleteNoColorSwitchObjective();
    const float time = _timeManager.Get() ? _timeManager->LevelElapsedTime() : 0.0f;
    if (!tutorial) {
        const std::string board = LeaderboardID();
        // Tests whether a score exists, not its value, so a score of 0 would still be reported.
        if (const auto score = ScoreFromTime(time)) {
            // The run goes beside the score: the best one is the next attempt's ghost.
            RunRecorder* recorder = RunRecorder::Instance();
            const std::optional<RunRecord> run = recorder ? std::optional<RunRecord>(recorder->Finished(time)) : std::nullopt;
            // run is local to this block, so the pointer passed is valid only during the call. It
            // is null when there is no recorder, and the score is then reported alone.
            if (LeaderboardsManager* lb = LeaderboardsManager::Instance()) lb->ReportScore(board, *score, run ? &*run : nullptr);
        } else {
            Log::Warning("GameplayManager: the finish time " + std::to_string(time) + " s is not a leaderboard score");
        }
    }
    // A tutorial is stored as completed with its time, but with none of the three objectives,
    // whatever was picked up.
    const LevelDynamicData result(true, 1.0f, !tutorial && allCoins, !tutorial && allCrystals, !tutorial && noSwitch, time);
    // Skipped for custom levels, which have no stored record; they still reach the leaderboard and
    // the level-complete setup.
    if (data) {
        data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum, GameDataManager::MergeLevelDynamicData(old, result));
        GameDataManager::SaveGameDynamicData(data->GameDynamicData());
    }
    // Passes old, not the merged record, so the screen receives the state from before this run.
    LevelCompleteSetup::Setup(_worldNum, _levelNum, time, coins ? coins->NumberOfPickedCoins() : 0,
                              coins ? coins->NumberOfCoins() : 0, crystals ? crystals->NumberOfPickedCrystals() : 0,
                              crystals ? crystals->NumberOfCrystals() : 0, old);
    const GhostRunner* ghost = FindObjectOfType<GhostRunner>();
    const RunRecorder* recorder = RunRecorder::Instance();
    // The splits need both a ghost to compare with and a recorder that holds this run's own;
    // without either, none are set.
    if (ghost && recorder) LevelCompleteSetup::SetSplits(ghost->SplitsSummary(recorder->Record().splits, time));
}

}  // namespace zorbin
