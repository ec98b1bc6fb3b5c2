#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace zorbin {

// Runs an action when a named input button goes down.
class OnButtonDown final : public Component {
public:
    void Awake() override;
    void Update() override;

    std::function<void()> _action;
    std::string _buttonName;
};

}  // namespace zorbin
