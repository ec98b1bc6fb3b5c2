#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Button;

// The review request: rate (opens the store page, never asks again), ask later, or no thanks
// (never asks again); each continues to the scene set up for it. Esc / B is "ask later".
class RateOnTheAppStoreMenuManager final : public Component {
public:
    static constexpr float kContinueDelay = 0.4f;

    void Start() override;
    void Update() override;

    void RateButtonPressed();
    void AskLaterButtonPressed();
    void NoThanksButtonPressed();

    // Opens an address with the platform; the app installs one where the platform has it.
    static std::function<void(const std::string&)>& UrlOpener();

    Handle<Button> _rateButton, _askLaterButton, _noThanksButton;

private:
    void Continue();

    Subscription _rate, _later, _noThanks;
    bool _continuing = false;
};

}  // namespace zorbin
