#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zorbin {

// The display over a running level: time bar, pause button, resume countdown. The gameplay
// manager hides it and switches its input off when the attempt ends.
class HUDManager final : public Component {
public:
    void SetHideAll(bool hide) { _hideAll = hide; }
    bool HideAll() const { return _hideAll; }
    void SetShowTopBar(bool show) { _showTopBar = show; }
    void SetDisableInteraction(bool disable) { _disableInteraction = disable; }
    bool InteractionDisabled() const { return _disableInteraction; }
    // Fill of the resume countdown graphic: shown while below 1.
    void SetPauseResumeInfo(float t) { _pauseResumeInfo = t; }
    float PauseResumeInfo() const { return _pauseResumeInfo; }

    // Bound to the on-screen pause button.
    void PauseButtonPressed() {
        if (!_disableInteraction) PauseButtonWasPressedEvent.Invoke();
    }

    bool StopUpdatingTimeLabel = false;

    Event<> PauseButtonWasPressedEvent;
    Event<> FinishLevelButtonWasPressedEvent;
    Event<> FinishLevelWithAllObjectivesButtonWasPressedEvent;

private:
    bool _hideAll = false;
    bool _showTopBar = true;
    bool _disableInteraction = false;
    float _pauseResumeInfo = 1.0f;
};

}  // namespace zorbin
