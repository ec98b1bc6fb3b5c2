/*
 * Holds the alert's state in one flag, _inTransition, shared by both directions: ShowAlert and
 * HideAlert raise it and set the animator's bool, and the two finished handlers lower it when the
 * animations send their messages. The constructor ties those messages to the handlers, and Start
 * ties the button to HideAlert.
 */
#include "game/ui/menus/SimpleAlertController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Check.h"

namespace zorbin {

SimpleAlertController::SimpleAlertController(Button* button, Animator* animator)
    : _animator(animator), _button(button) {
    RegisterMessage("ShowAlerAnimationFinished", [this](const std::string&) { ShowAlerAnimationFinished(); });
    RegisterMessage("HideAlertAnimationFinished", [this](const std::string&) { HideAlertAnimationFinished(); });
}

void SimpleAlertController::Awake() {
    if (!_animator) _animator = Handle<Animator>(GetComponent<Animator>());
}

void SimpleAlertController::Start() {
    Check::Null(_animator);
    Check::Null(_button);
    if (Button* b = _button.Get()) _clickSubscription = b->onClick.Add(*this, [this] { HideAlert(); });
}

void SimpleAlertController::ShowAlert() {
    if (_inTransition) return;
    _inTransition = true;
    // Activated before the bool is set, because HideAlertAnimationFinished left the object
    // inactive.
    GetGameObject().SetActive(true);
    if (Animator* a = _animator.Get()) a->SetBool("Show", true);
}

void SimpleAlertController::HideAlert() {
    if (_inTransition) return;
    _inTransition = true;
    if (Animator* a = _animator.Get()) a->SetBool("Show", false);
}

void SimpleAlertController::ShowAlerAnimationFinished() { _inTransition = false; }

void SimpleAlertController::HideAlertAnimationFinished() {
    _inTransition = false;
    // Deactivated only now, at the end of the animation, so the alert stays visible while it
    // plays.
    GetGameObject().SetActive(false);
}

}  // namespace zorbin
