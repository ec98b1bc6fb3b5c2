#include "game/tutorial/TutorialTexts.h"

#include <array>
#include <utility>

namespace zorbin {

std::string TutorialTexts::Localized(const std::string& key) {
    // "#COLOR1" marks the jump side, "#COLOR2" the switch side.
    static const std::array<std::pair<const char*, const char*>, 7> kTexts = {{
        {kTapToJump, "<color=#COLOR1>Tap</color> the right side to jump"},
        {kHoldToJump, "<color=#COLOR1>Hold</color> the right side to jump higher"},
        {kDoubleJump, "Tap <color=#COLOR1>again</color> in the air to jump a second time"},
        {kTapToSwitch, "Tap the <color=#COLOR2>left side</color> to switch colour"},
        {kJumpAndSwitch, "<color=#COLOR1>Jump</color>, then <color=#COLOR2>switch</color> before you land"},
        {kJumpKeys, "Space / A"},
        {kSwitchKeys, "Shift / X"},
    }};
    for (const auto& [k, text] : kTexts)
        if (key == k) return text;
    return key;
}

}  // namespace zorbin
