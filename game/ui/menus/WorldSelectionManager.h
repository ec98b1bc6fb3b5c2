#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class Animator;
class Button;
class EventSystem;
class GameDataManager;
class SimpleAlertController;
class WorldPanel;
class ZorbinCountController;

// The worlds as panels. A world after the first opens when the last level of the world
// before it is finished; its unlock is shown once, with the padlock's animation, and the
// screen takes no input until that has played.
class WorldSelectionManager final : public Component {
public:
    static constexpr const char* kMoveUpTrigger = "MoveUp";
    static constexpr const char* kMoveDownTrigger = "MoveDown";
    static constexpr float kTransitionDuration = 0.4f;
    static constexpr float kUnlockDelay = 0.3f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WorldButtonPressed(int worldNum);
    void BackButtonPressed();
    void GoToMainMenu();
    void GoToLevelSelectionMenu(int worldNum);
    void UnlockWorldIfNeeded(std::function<void()> completion);

    // The world whose panel has the focus on arrival: the last played one when it is open,
    // else the furthest open world.
    int FocusWorld() const;

    std::vector<Subscription> _buttonSubscriptions;  // clicks of the screen's buttons
    Handle<Animator> _animator;
    Handle<EventSystem> _eventSystem;
    Handle<ZorbinCountController> _zorbinCountController;
    Handle<SimpleAlertController> _zorbinsCountAlert;
    Handle<Button> _zorbinsCountAlertButton;  // takes the focus while the alert is up
    std::vector<Handle<WorldPanel>> _worldPanels;
    std::vector<Handle<Button>> _worldButtons;  // the panels' buttons, for the focus
    GameDataManager* _gameDataManager = nullptr;

private:
    Routine Present();
    bool AcceptsInput() const;
    void Focus(int worldNum);
    bool LastLevelFinished(int worldNum) const;
    void ShowZorbinsCountAlert();
    bool AlertShown() const;

    int _unlockedWorld = -1;
    bool _alertWasShown = false;
    Subscription _counterToken;
};

}  // namespace zorbin
