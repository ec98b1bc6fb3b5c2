/*
 * Declares the colour state that other components read, change and subscribe to. The SwitchColor
 * calls start the clock at 0, while SetColor leaves it stopped at -1. Asking for the colour
 * already held does nothing and sends no event.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

// The zorbin's colour, its switching, and the rules matching a surface tag against it.
class PlayerColor final : public Component {
public:
    static constexpr const char* kRedGroundTag = "RedGround";
    static constexpr const char* kBlueGroundTag = "BlueGround";
    static constexpr const char* kNeutralGroundTag = "NeutralGround";

    ZorbinColor CurrentColor() const { return _currentColor; }
    float TimeSinceLastColorSwitch() const { return _timeSinceLastColorSwitch; }
    // Lets a caller that used SwitchColor for a set colour put the clock back to -1 afterwards.
    void SetTimeSinceLastColorSwitch(float t) { _timeSinceLastColorSwitch = t; }

    void SwitchColor() { SwitchColor(false); }
    void SwitchColor(bool initialChange);
    void SwitchColor(ZorbinColor color);
    void SetColor(ZorbinColor color);

    // A missing tag is passed as nullopt.
    bool DoesTagMatchesPlayerColor(std::optional<std::string_view> tag) const;
    bool TagIsNotAColorTag(std::optional<std::string_view> tag) const;
    ZorbinColor ColorForTag(std::optional<std::string_view> tag) const;

    void Awake() override;
    void FixedUpdate() override;

    // (new colour, initialChange)
    Event<ZorbinColor, bool> PlayerColorDidChangeEvent;

    // Start out as the constants above but can be set per object; the tag tests read these.
    std::string _redGroundTag = kRedGroundTag;
    std::string _blueGroundTag = kBlueGroundTag;
    std::string _neutralGroundTag = kNeutralGroundTag;

private:
    ZorbinColor _currentColor = ZorbinColor::Blue;
    // Seconds since the last switch; negative means stopped.
    float _timeSinceLastColorSwitch = -1.0f;
};

}  // namespace zorbin
