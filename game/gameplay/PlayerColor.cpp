/*
 * Keeps the current colour and a clock of the time since the last switch, advanced in physics
 * steps, where -1 means there is no switch to count from. A switch changes the colour, then tells
 * subscribers, then restarts the clock, and this order lets a handler still read the old time. The
 * tag tests compare a touched surface with the colour held at that moment.
 */
#include "game/gameplay/PlayerColor.h"

#include "engine/core/Time.h"
#include "game/core/Check.h"

namespace zorbin {

void PlayerColor::Awake() {
    Check::String(_redGroundTag);
    Check::String(_blueGroundTag);
    Check::String(_neutralGroundTag);
    _timeSinceLastColorSwitch = -1.0f;
}

void PlayerColor::FixedUpdate() {
    if (_timeSinceLastColorSwitch >= 0.0f) _timeSinceLastColorSwitch += Time::FixedDeltaTime();
}

void PlayerColor::SwitchColor(bool initialChange) {
    _currentColor = _currentColor == ZorbinColor::Blue ? ZorbinColor::Red : ZorbinColor::Blue;
    // Subscribers see the new colour and the time since the previous switch.
    PlayerColorDidChangeEvent.Invoke(_currentColor, initialChange);
    _timeSinceLastColorSwitch = 0.0f;
}

void PlayerColor::SwitchColor(ZorbinColor color) {
    if (color == _currentColor) return;
    _currentColor = color;
    PlayerColorDidChangeEvent.Invoke(_currentColor, false);
    _timeSinceLastColorSwitch = 0.0f;
}

void PlayerColor::SetColor(ZorbinColor color) {
    if (color == _currentColor) return;
    SwitchColor(true);
    // Must follow SwitchColor, which has just set the clock to 0; at -1 FixedUpdate leaves it
    // alone.
    _timeSinceLastColorSwitch = -1.0f;
}

bool PlayerColor::DoesTagMatchesPlayerColor(std::optional<std::string_view> tag) const {
    if (!tag) return false;
    if (*tag == _neutralGroundTag) return true;
    if (_currentColor == ZorbinColor::Red && *tag == _redGroundTag) return true;
    if (_currentColor == ZorbinColor::Blue && *tag == _blueGroundTag) return true;
    return false;
}

// A missing tag counts as no colour tag here and as no match in DoesTagMatchesPlayerColor.
bool PlayerColor::TagIsNotAColorTag(std::optional<std::string_view> tag) const {
    if (!tag) return true;
    return *tag != _neutralGroundTag && *tag != _redGroundTag && *tag != _blueGroundTag;
}

ZorbinColor PlayerColor::ColorForTag(std::optional<std::string_view> tag) const {
    if (tag && *tag == _blueGroundTag) return ZorbinColor::Blue;
    if (tag && *tag == _redGroundTag) return ZorbinColor::Red;
    return ZorbinColor::Undefined;
}

}  // namespace zorbin
