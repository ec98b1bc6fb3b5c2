/*
 * Runs the review request from display to the next scene. Start marks the request as shown,
 * subscribes the buttons and selects the rate button, so a keyboard or pad has a focus. Every
 * answer ends in Continue, where _continuing lets only the first one load a scene.
 */
#include "game/ui/menus/RateOnTheAppStoreMenuManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameServicesConfig.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/ui/menus/RateOnTheAppStoreMenuSetup.h"

namespace zorbin {

// Empty until someone assigns through the returned reference.
std::function<void(const std::string&)>& RateOnTheAppStoreMenuManager::UrlOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

void RateOnTheAppStoreMenuManager::Start() {
    RateOnTheAppStoreManager::MarkRequestWasShown();
    // A button that is not set is skipped, and its subscription stays empty.
    auto bind = [this](Handle<Button>& button, Subscription& slot, auto fn) {
        if (Button* b = button.Get()) slot = b->onClick.Add(*this, fn);
    };
    bind(_rateButton, _rate, [this] { RateButtonPressed(); });
    bind(_askLaterButton, _later, [this] { AskLaterButtonPressed(); });
    bind(_noThanksButton, _noThanks, [this] { NoThanksButtonPressed(); });
    if (Button* rate = _rateButton.Get()) rate->Select();
}

void RateOnTheAppStoreMenuManager::Update() {
    if (!_continuing && Input::GetButtonDown("Cancel")) AskLaterButtonPressed();
}

void RateOnTheAppStoreMenuManager::RateButtonPressed() {
    // Checked before anything is stored: after "ask later", a press during the 0.4 s delay must
    // not turn future requests off.
    if (_continuing) return;
    RateOnTheAppStoreManager::SetShouldNotShowReviewRequestAnymore();
    const std::string& url = GameServicesConfig::Shared().StoreReviewUrl();
    // Without an opener or an address only a log line is written, and the menu still continues.
    if (UrlOpener() && !url.empty()) UrlOpener()(url);
    else Log::Info("RateOnTheAppStoreMenuManager: no way to open the store page " + url + " here");
    Continue();
}

// Stores nothing, so the guard in Continue is enough.
void RateOnTheAppStoreMenuManager::AskLaterButtonPressed() { Continue(); }

void RateOnTheAppStoreMenuManager::NoThanksButtonPressed() {
    if (_continuing) return;
    RateOnTheAppStoreManager::SetShouldNotShowReviewRequestAnymore();
    Continue();
}

void RateOnTheAppStoreMenuManager::Continue() {
    if (_continuing) return;
    _continuing = true;
    GameScenesManager::LoadSceneAfterDelay(RateOnTheAppStoreMenuSetup::NextSceneName(), kContinueDelay);
}

}  // namespace zorbin
