#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class HUDManager;
class PauseMenuManager;
class Prefab;
class TimeManager;
class TweenPosition;

// Freezes the level and shows the pause menu; resuming runs a 1.2 s real-time countdown
// before game time runs again. It presents and reports; the gameplay manager decides.
class PauseManager final : public Component {
public:
    static constexpr float kResumeDuration = 1.2f;

    void Start() override;
    void PauseGame();
    void ResumeGame();
    bool Paused() const { return _paused; }
    PauseMenuManager* Menu() const { return _pauseMenuManager.Get(); }

    Event<> HomeButtonPressedEvent;
    Event<> RestartButtonPressedEvent;
    Event<> ContinueButtonPressedEvent;

    // The menu's template, instantiated on the first pause. Without one the menu keeps its
    // logic but shows nothing.
    const Prefab* _pauseMenuPrefab = nullptr;

private:
    Routine ResumeRoutine();
    void ShowMenu();

    bool _paused = false;
    bool _resuming = false;  // the resume countdown runs
    Handle<TweenPosition> _gameCameraTweenPosition;
    Handle<TimeManager> _timeManager;
    Handle<HUDManager> _HUDManager;
    Handle<PauseMenuManager> _pauseMenuManager;
    Subscription _menuContinue;
    Subscription _menuHome;
    Subscription _menuRestart;
};

}  // namespace zorbin
