#pragma once

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// Brings a mobile demonstration stand back to its menu when four fingers are held for 2 s.
class MobileDemoManager final : public PersistentSingleton<MobileDemoManager> {
public:
    static constexpr const char* kMobileDemoSceneName = "MobileDemo";
    static constexpr int kResetTouchCount = 4;
    static constexpr float kResetHoldTime = 2.0f;

    void Update() override;

    float _fourFingersPressedTime = 0.0f;
};

}  // namespace zorbin
