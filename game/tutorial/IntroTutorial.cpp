/*
 * Adds hand hints and an early end of slow motion to the region polling of the base class.
 * HandleRegionChange picks the hint by region ID and notes whether the player is in the
 * tap-to-switch region; the switch button handler acts only while that flag is set.
 */
#include "game/tutorial/IntroTutorial.h"

#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/TimeManager.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialRegion.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/HUDTopBar.h"

namespace zorbin {

void IntroTutorial::Start() {
    // Must run first: it fills the HUD handle read just below.
    Tutorial::Start();
    if (HUDManager* hud = _HUDManager.Get())
        if (HUDTopBar* bar = hud->_topBar.Get()) {
            bar->_hide = true;
            bar->RefreshHiden();
        }
    if (GameControlsManager* controls = GameControlsManager::Instance())
        _switchPressed = controls->SwitchButtonWasPressedEvent.Add(*this, [this] { SwitchButtonWasPressed(); });
}

void IntroTutorial::HandleRegionChange(TutorialRegion* region) {
    TutorialHUDManager* hud = _tutorialHUDManager.Get();
    if (!region) {
        _insideTapToSwitchRegion = false;
        if (hud) hud->ShowIdleTutorialControls();
        return;
    }
    const std::string& id = region->_ID;
    // Set before the HUD check, so a switch still restores the speed without a tutorial HUD.
    _insideTapToSwitchRegion = id == kTapToSwitchRegionID;
    if (!hud) return;
    // An ID that matches none of the four leaves the current hint as it is.
    if (id == kTapToJumpRegionID) hud->ShowRightTapTutorialControls();
    else if (id == kHoldToJumpRegionID) hud->ShowRightHoldTutorialControls();
    else if (id == kJumpAndSwitchRegionID) hud->ShowJumpAndSwitchTutorialControls();
    else if (id == kTapToSwitchRegionID) hud->ShowLeftTapTutorialControls();
}

void IntroTutorial::SwitchButtonWasPressed() {
    // The flag lasts until the region changes, so each further press inside repeats these calls.
    if (!_insideTapToSwitchRegion) return;
    if (TimeManager* time = _timeManager.Get()) time->TweenToTimeScale(1.0f);
    if (TutorialHUDManager* hud = _tutorialHUDManager.Get()) {
        hud->PresentText("");
        hud->ShowIdleTutorialControls();
    }
}

}  // namespace zorbin
