#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class AnimatorController;
class EventSystem;
class HUDTopBar;
class Image;

// The display over a running level: time bar, pause button, resume countdown. The gameplay
// manager hides it and switches its input off when the attempt ends.
class HUDManager final : public Component {
public:
    static constexpr const char* kHideAllParam = "HideAll";

    // The display's own show/hide states behind "HideAll": a quick fade of the whole group.
    static std::shared_ptr<const AnimatorController> DefaultAnimatorController();

    void Awake() override;
    void Update() override;

    // Only a change reaches the animator, so a hide already under way is not restarted.
    void SetHideAll(bool hide);
    bool HideAll() const { return _hideAll; }
    void SetShowTopBar(bool show);
    // Switches every interface input of the screen off, the pause menu's included.
    void SetDisableInteraction(bool disable);
    bool InteractionDisabled() const { return _disableInteraction; }
    // Resume countdown progress from 0 to 1: the graphic empties and fades out, and is gone at 1.
    void SetPauseResumeInfo(float progress);
    float PauseResumeInfo() const { return _pauseResumeInfo; }

    // Bound to the on-screen pause button. Ignored while the display is hidden: the game is
    // then already paused, dying or leaving.
    void PauseButtonWasPressed();
    void PauseButtonPressed() { PauseButtonWasPressed(); }
    void FinishLevelButtonWasPressed();
    void FinishLevelWithAllObjectivesButtonWasPressed();

    bool StopUpdatingTimeLabel = false;

    Event<> PauseButtonWasPressedEvent;
    Event<> FinishLevelButtonWasPressedEvent;
    Event<> FinishLevelWithAllObjectivesButtonWasPressedEvent;

    // Authored references.
    Handle<Animator> _animator;
    Handle<HUDTopBar> _topBar;
    Handle<Image> _pauseResumeImage;
    Handle<EventSystem> _eventSystem;
    Subscription _pauseButtonClick;  // the on-screen pause button

private:
    bool _hideAll = false;
    int _hideAllAnimatorParam = 0;
    bool _disableInteraction = false;
    float _pauseResumeInfo = 1.0f;
};

}  // namespace zorbin
