#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class Button;

// A modal alert: shown and hidden by its animator's bool "Show", dismissed by its button.
// While its show or hide animation plays it accepts no other command; the animations call
// ShowAlerAnimationFinished and HideAlertAnimationFinished (animation events) at their ends.
class SimpleAlertController final : public Component {
public:
    // The animator defaults to the one on the same object.
    explicit SimpleAlertController(Button* button = nullptr, Animator* animator = nullptr);

    void ShowAlert();
    void HideAlert();
    void ShowAlerAnimationFinished();
    void HideAlertAnimationFinished();
    bool InTransition() const { return _inTransition; }

    void Awake() override;
    void Start() override;

private:
    Handle<Animator> _animator;
    Handle<Button> _button;
    bool _inTransition = false;
    Subscription _clickSubscription;
};

}  // namespace zorbin
