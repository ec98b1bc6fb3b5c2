#pragma once

#include <string>

namespace zorbin {

// The string-table keys of the tutorial's hints and key names.
class TutorialTexts final {
public:
    static constexpr const char* kTapToJump = "TutorialTapToJump";
    static constexpr const char* kHoldToJump = "TutorialHoldToJump";
    static constexpr const char* kDoubleJump = "TutorialDoubleJump";
    static constexpr const char* kTapToSwitch = "TutorialTapToSwitch";
    static constexpr const char* kJumpAndSwitch = "TutorialJumpAndSwitch";
    static constexpr const char* kJumpKeys = "TutorialJumpKeys";
    static constexpr const char* kSwitchKeys = "TutorialSwitchKeys";

    // The text for `key` from the string tables; an unknown key shows itself.
    static std::string Localized(const std::string& key);
};

}  // namespace zorbin
