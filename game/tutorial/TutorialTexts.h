#pragma once

#include <string>

#include "game/data/ControlBindings.h"

namespace zorbin {

// The string-table keys of the tutorial's hints and key names.
class TutorialTexts final {
public:
    static constexpr const char* kTapToJump = "TutorialTapToJump";
    static constexpr const char* kHoldToJump = "TutorialHoldToJump";
    static constexpr const char* kDoubleJump = "TutorialDoubleJump";
    static constexpr const char* kTapToSwitch = "TutorialTapToSwitch";
    static constexpr const char* kJumpAndSwitch = "TutorialJumpAndSwitch";
    static constexpr const char* kCheckpoint = "TutorialCheckpoint";
    static constexpr const char* kSwitchGate = "TutorialSwitchGate";
    static constexpr const char* kJumpKeys = "TutorialJumpKeys";
    static constexpr const char* kSwitchKeys = "TutorialSwitchKeys";

    // The text for `key` from the string tables; an unknown key shows itself.
    static std::string Localized(const std::string& key);
    // The keys and pad buttons of jump or switch, as the hint names them: the translated line
    // while they are the defaults, else the player's own choice ("W / A").
    static std::string Keys(ControlBindings::ActionEnum action);
};

}  // namespace zorbin
