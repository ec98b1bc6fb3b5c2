/*
 * Drives one animator bool to show or hide its object, and after a hide may start a delayed
 * routine that switches the object off; SetShow does nothing when the state is unchanged.
 */
#include "game/ui/menus/ShowHideAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/core/Check.h"

namespace zorbin {

namespace {
constexpr const char* kDeactivationRoutine = "DeactivateAfterDelay";
}

ShowHideAnimationController::ShowHideAnimationController(Animator* animator, bool deactivateSelfAfterDelay,
                                                         float deactivationDelay)
    : _animator(animator), _deactivateSelfAfterDelay(deactivateSelfAfterDelay), _deactivationDelay(deactivationDelay) {}

void ShowHideAnimationController::Awake() {
    if (!_animator) _animator = Handle<Animator>(GetComponent<Animator>());
    Check::Null(_animator);
    _showAnimatorParam = Animator::StringToHash("Show");
    // Takes over the animator's initial state, which SetShow compares against.
    if (Animator* a = _animator.Get()) _show = a->GetBool(_showAnimatorParam);
}

void ShowHideAnimationController::SetShow(bool value) {
    if (value == _show) return;
    GetGameObject().SetActive(true);
    if (Animator* a = _animator.Get()) a->SetBool(_showAnimatorParam, value);
    // Without this, a hide at 0 s and a show at 0.5 s would still switch the visible object off at
    // 1 s.
    StopCoroutine(kDeactivationRoutine);
    if (!value && _deactivateSelfAfterDelay) StartCoroutine(kDeactivationRoutine, DeactivateAfterDelay(_deactivationDelay));
    _show = value;
}

Routine ShowHideAnimationController::DeactivateAfterDelay(float delay) {
    co_await WaitForSeconds(delay);
    GetGameObject().SetActive(false);
}

}  // namespace zorbin
