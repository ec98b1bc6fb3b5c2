#pragma once

#include "engine/core/Subscription.h"
#include "game/tutorial/Tutorial.h"

namespace zorbin {

// The first level: a hand on the touch controls shows each input as its region comes up; in
// "TapToSwitch" the game stays slowed until the player switches.
class IntroTutorial final : public Tutorial {
public:
    static constexpr const char* kTapToJumpRegionID = "TapToJump";
    static constexpr const char* kHoldToJumpRegionID = "HoldToJump";
    static constexpr const char* kTapToSwitchRegionID = "TapToSwitch";
    static constexpr const char* kJumpAndSwitchRegionID = "JumpAndSwitch";

    void Start() override;

    bool InsideTapToSwitchRegion() const { return _insideTapToSwitchRegion; }

protected:
    void HandleRegionChange(TutorialRegion* region) override;

private:
    void SwitchButtonWasPressed();

    bool _insideTapToSwitchRegion = false;
    Subscription _switchPressed;
};

}  // namespace zorbin
