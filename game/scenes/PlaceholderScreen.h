#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// Stands in for a screen that is not built yet: shows its name and goes on after a moment.
class PlaceholderScreen final : public Component {
public:
    void Start() override { StartCoroutine(Continue()); }

    float _delay = 1.0f;
    std::function<void()> _continue;

private:
    Routine Continue() {
        co_await WaitForSecondsRealtime(_delay);
        if (_continue) _continue();
    }
};

}  // namespace zorbin
