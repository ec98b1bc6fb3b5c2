#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace zorbin {

class GameObject;
class Prefab;

// Spawns pooled bonus labels under itself, tilted to alternating sides. The label's look
// comes from its template: the text and colour passed in are not applied.
class BonusIndicatorManager final : public Component {
public:
    static constexpr float kMaxTilt = 4.0f;  // degrees

    void Awake() override;

    // The spawned indicator, or null without a template.
    GameObject* ShowBonus(const std::string& text, const Color& color);

    const Prefab* _bonusIndicatorPrefab = nullptr;
    bool _sideSwitch = false;

private:
    Random _random{0x80B5u};  // its own stream: labels never disturb the simulation's draws
};

}  // namespace zorbin
