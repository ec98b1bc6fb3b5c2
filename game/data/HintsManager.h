#pragma once

namespace zorbin {

// Decides whether a one-time hint screen comes before a level starts.
class HintsManager final {
public:
    enum class HintsEnum { None = 0, SpeedUpPickups = 1, LateColorSwitch = 2 };

    // Not seen yet, not a tutorial, and at least one objective of the level done.
    static bool ShouldShowSpeedUpPickupsHint(int worldNum, int levelNum);
    // Not seen yet, not a tutorial, and all three objectives of the level done.
    static bool ShouldShowLateColorSwitchHint(int worldNum, int levelNum);
    // Mark the hint seen (saved with the next progress save).
    static void SpeedUpPickupsHintWasShown();
    static void LateColorSwitchHintWasShown();

    // The choice at a level start: the speed-up hint first, else the late-switch hint, each marked
    // seen when chosen; None when no hint is due.
    static HintsEnum HintToShowBeforeLevel(int worldNum, int levelNum);
};

}  // namespace zorbin
