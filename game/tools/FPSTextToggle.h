#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

namespace zorbin {

class GameObject;

// Shows and hides the frame-rate label with F3 (developer runs only).
class FPSTextToggle final : public Component {
public:
    static constexpr KeyCode kToggleKey = KeyCode::F3;

    void Update() override;

    GameObject* _label = nullptr;
};

}  // namespace zorbin
