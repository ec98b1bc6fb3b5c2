#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class Button;
class PauseObjective;

// One objective row of the pause menu.
struct PauseObjectiveState {
    bool completed = false;
    bool locked = false;
    std::string objectiveText;  // empty: the detail text is hidden
};

// The pause menu: the level's three objectives and the continue, home and restart buttons,
// which ignore presses in the first half second after the menu appears.
class PauseMenuManager final : public Component {
public:
    static constexpr float kInteractionDelay = 0.5f;
    static constexpr const char* kShowMenuParam = "ShowMenu";
    static constexpr const char* kTutorialTrigger = "Tutorial";

    void Awake() override;

    void ShowMenu(int worldNum, int levelNum, int pickedCoins, int totalCoins, int pickedCrystals, int totalCrystals);
    void HideMenu();
    bool CanInteractWithMenu() const;
    bool MenuShown() const { return _showMenu; }
    const PauseObjectiveState& Objective(int i) const { return _objectives[i]; }
    bool TutorialTriggered() const { return _tutorialTriggered; }

    void HomeButtonPressed();
    void RestartButtonPressed();
    void ContinueButtonPressed();

    Event<> HomeButtonPressedEvent;
    Event<> RestartButtonPressedEvent;
    Event<> ContinueButtonPressedEvent;

    // Authored references; a menu without them still keeps its logic.
    Handle<Animator> _animator;
    Handle<PauseObjective> _objective0;
    Handle<PauseObjective> _objective1;
    Handle<PauseObjective> _objective2;
    // Takes the keyboard and pad focus when the menu appears, so Submit continues at once.
    Handle<Button> _continueButton;
    // The buttons' clicks, ending with the menu.
    Subscription _homeClick;
    Subscription _continueClick;
    Subscription _restartClick;

private:
    void ApplyObjective(int i);
    void Focus(bool show);

    bool _showMenu = false;
    float _showMenuTime = 0.0f;
    bool _tutorialTriggered = false;
    PauseObjectiveState _objectives[3];
};

}  // namespace zorbin
