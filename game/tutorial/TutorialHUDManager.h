#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace zorbin {

class Animator;
class HUDFadeText;
class Text;

// The tutorial's own layer over the level: the fading hint line and the animated hand that
// shows which side of the screen to tap or hold. The pause hides it and the resume shows it.
class TutorialHUDManager final : public Singleton<TutorialHUDManager> {
public:
    static constexpr const char* kShowParam = "Show";
    static constexpr const char* kIdleTrigger = "Idle";
    static constexpr const char* kRightTapTrigger = "RightTap";
    static constexpr const char* kLeftTapTrigger = "LeftTap";
    static constexpr const char* kRightHoldTrigger = "RightHold";
    static constexpr const char* kJumpAndSwitchTrigger = "JumpAndSwitch";

    void Start() override;

    void Show();
    void Hide();
    void PresentText(const std::string& text);
    void ShowIdleTutorialControls();
    void ShowRightTapTutorialControls();
    void ShowLeftTapTutorialControls();
    void ShowRightHoldTutorialControls();
    void ShowJumpAndSwitchTutorialControls();

    bool Shown() const { return _shown; }
    // The trigger last sent to the hint animator ("" before the first).
    const std::string& LastControlsHint() const { return _lastHint; }

    // Authored references.
    Handle<Animator> _animator;
    Handle<Animator> _touchControlsAnimator;
    Handle<Animator> _appleTVControlsAnimator;
    Handle<Animator> _gamepadControlsAnimator;
    Handle<HUDFadeText> _tutorialFadeText;
    // Beside the hand on desktops: the keys and pad buttons of the hinted input.
    Handle<Text> _keysText;
    bool _showControls = false;

private:
    void TriggerControls(const char* trigger, const std::string& keys);

    Handle<Animator> _tutorialControlsAnimator;
    std::string _lastHint;
    bool _shown = true;
};

}  // namespace zorbin
