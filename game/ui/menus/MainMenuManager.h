#pragma once

#include "engine/core/Subscription.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class AchievementsList;
class Animator;
class Button;
class EventSystem;

// The first menu: start, settings and the achievements view. Leaves with its "Outro"
// animation and the menu move sound; the back key quits the game.
class MainMenuManager final : public Component {
public:
    static constexpr const char* kOutroTriggerID = "Outro";
    static constexpr float kTransitionDuration = 0.4f;
    static constexpr float kNewsDelay = 1.0f;

    MainMenuManager();
    void Awake() override;
    void Start() override;
    void Update() override;

    void StartButtonPressed();
    void SettingsButtonPressed();
    void GameCenterButtonPressed();
    void EveryplayButtonPressed() {}
    void GoToWorldSelectionMenu();
    // Receivers of the sign-in service's messages to the object named "MainMenu".
    void ActivateGamecenterButton();
    void DeactivateGamecenterButton();

    std::vector<Subscription> _buttonSubscriptions;  // clicks of the menu's buttons
    Handle<Animator> _animator;
    Handle<Button> _startButton;
    Handle<Button> _gameCenterButton;
    Handle<Button> _everyplayButton;
    Handle<AchievementsList> _achievementsList;
    Handle<EventSystem> _eventSystem;
    bool androidInitialized = false;

private:
    Routine ShowNews();
    bool AcceptsInput() const;
    void Leave(const char* sceneName);
};

}  // namespace zorbin
