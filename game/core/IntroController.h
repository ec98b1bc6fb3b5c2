#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class Animator;

// The intro screen: waits, then opens the main menu, or on the very first start the first level.
class IntroController final : public Component {
public:
    enum class BuildModeEnum : int32_t { Normal = 0, Demo = 1, Betatest = 2 };
    static constexpr const char* kFirstStartKey = "FirstGameStart";

    void Start() override;

    static constexpr const char* kFadeToBlackParam = "FadeToBlack";

    BuildModeEnum _buildMode = BuildModeEnum::Normal;
    // The intro screen's animation: it leaves for the menu, or to black before the first level.
    Handle<Animator> _animator;
    // Read by tests and the intro's animation: true on the first start.
    bool FadeToBlack() const { return _fadeToBlack; }

private:
    Routine Run();
    bool _fadeToBlack = false;
};

}  // namespace zorbin
