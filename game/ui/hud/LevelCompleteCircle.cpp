/*
 * Turns calls from the level-complete screen into animator triggers and text changes for one
 * objective circle. It keeps no state, so the caller decides the order of the calls.
 */
#include "game/ui/hud/LevelCompleteCircle.h"

#include "engine/anim/Animator.h"
#include "game/core/Check.h"
#include "game/ui/hud/HUDFadeText.h"

namespace zorbin {

void LevelCompleteCircle::Awake() {
    Check::Null(_animator);
    Check::Null(_progressText);
}

void LevelCompleteCircle::ShowZorbinInstantly() {
    if (Animator* a = _animator.Get()) a->SetTrigger("ShowZorbinInstantly");
}

void LevelCompleteCircle::ShowZorbinDrop() {
    if (Animator* a = _animator.Get()) a->SetTrigger("ShowZorbinDrop");
    // The pickup count makes way for the zorbin that drops into the same circle.
    if (HUDFadeText* t = _progressText.Get()) t->HideText();
}

void LevelCompleteCircle::ShowProgressText(const std::string& text) {
    // Empty text leaves the label untouched; the objective without a count relies on this.
    if (text.empty()) return;
    if (HUDFadeText* t = _progressText.Get()) t->PresentText(text);
}

void LevelCompleteCircle::ShowLock() {
    if (Animator* a = _animator.Get()) a->SetTrigger("ShowLock");
}

void LevelCompleteCircle::Unlock() {
    if (Animator* a = _animator.Get()) a->SetTrigger("Unlock");
}

}  // namespace zorbin
