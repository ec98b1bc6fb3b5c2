#pragma once

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// Brings a desktop demonstration stand back to its menu: after 40 s without any input, or at
// once while both restart buttons are held.
class DemoManager final : public PersistentSingleton<DemoManager> {
public:
    static constexpr float kIdleResetTime = 40.0f;
    static constexpr float kAxisDeadZone = 0.1f;

    void Update() override;

    float _nothingPressedTime = 0.0f;
};

}  // namespace zorbin
