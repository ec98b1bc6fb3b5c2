#pragma once

#include <string>

namespace zorbin {

// The tutorial's hint texts by key, until they move into the string tables.
class TutorialTexts final {
public:
    static constexpr const char* kTapToJump = "TutorialTapToJump";
    static constexpr const char* kHoldToJump = "TutorialHoldToJump";
    static constexpr const char* kDoubleJump = "TutorialDoubleJump";
    static constexpr const char* kTapToSwitch = "TutorialTapToSwitch";
    static constexpr const char* kJumpAndSwitch = "TutorialJumpAndSwitch";
    static constexpr const char* kJumpKeys = "TutorialJumpKeys";
    static constexpr const char* kSwitchKeys = "TutorialSwitchKeys";

    // The text for `key`; an unknown key shows itself, as the string tables do.
    static std::string Localized(const std::string& key);
};

}  // namespace zorbin
