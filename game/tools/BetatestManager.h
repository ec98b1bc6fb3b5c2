#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Animator;

// The beta-test screen: sets the progress up for a test round and goes to the main menu.
class BetatestManager final : public Component {
public:
    static constexpr float kTransitionDuration = 0.4f;

    void StartFromTheBeginningButtonPressed();
    void ContinueButtonPressed();
    void UnlockAllButtonPressed();
    void CompleteAllButtonPressed();

    Animator* _animator = nullptr;
    std::vector<Subscription> _buttonSubscriptions;

private:
    void LeaveToMainMenu();
};

}  // namespace zorbin
