#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/LevelDynamicData.h"

namespace zorbin {

class CoreManagers;
class GameControlsManager;
class MainGameParts;
class MainGameSetup;
class PlayerController;
class TimeManager;

// Runs one level attempt from its start to its end: the game state, the wiring of death,
// finish and pause to state changes, saving partial and finished results, the hand-over to
// the level-complete screen.
class GameplayManager final : public Component {
public:
    enum class GameStateEnum : int32_t { Undefined = 0, Playing = 1, Dead = 2, Finished = 3, Paused = 4, OutTransition = 5 };

    static constexpr float kDeathPresentDuration = 0.6f;
    static constexpr float kLeavePresentDuration = 0.1f;

    GameStateEnum GameState() const { return _gameState; }
    void SetGameState(GameStateEnum state);
    bool IsTutorial() const;
    int WorldNum() const { return _worldNum; }
    int LevelNum() const { return _levelNum; }
    // The board this attempt's finish goes to; empty for a level without one.
    std::string LeaderboardID() const;

    // Ends a practice or a watched run: back to the screen it was started from, nothing saved.
    void LeaveUnrankedRun();
    void SavePartialProgress();
    void SaveFinishedLevel();
    // Milliseconds as the leaderboards take them: time × 1000 in float, rounded half to even.
    // Empty for a time no leaderboard can hold (NaN, negative, beyond the int range).
    static std::optional<int32_t> ScoreFromTime(float seconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    Event<GameStateEnum> GameStateDidChangeEvent;

private:
    void OnPlayerHit();
    void OnFinish();
    void OnHome();
    void OnRestart();
    static void LoadUnrankedExit(int world, int level);
    PlayerController* Player() const;

    GameStateEnum _gameState = GameStateEnum::Undefined;
    Handle<MainGameParts> _gamePartsManager;
    Handle<CoreManagers> _coreManagers;
    Handle<TimeManager> _timeManager;
    Handle<MainGameSetup> _mainGameSetup;
    Handle<GameControlsManager> _gameControlsManager;
    int _worldNum = 0;
    int _levelNum = 0;
    // The managers of the persistent scene outlive a level; these end with it.
    Subscription _playerHit;
    Subscription _pausePressed;
    Subscription _continuePressed;
    Subscription _homePressed;
    Subscription _restartPressed;
    Subscription _finishEntered;
};

}  // namespace zorbin
