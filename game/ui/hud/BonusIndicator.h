#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// A short-lived bonus label: it goes back to its pool after `_lifeDuration` seconds of game
// time, so a paused game keeps it on screen.
class BonusIndicator final : public Component {
public:
    void OnEnable() override;

    float _lifeDuration = 3.0f;  // seconds

private:
    Routine LifeRoutine();
};

}  // namespace zorbin
