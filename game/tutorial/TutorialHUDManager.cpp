#include "game/tutorial/TutorialHUDManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"
#include "game/regional/AndroidActivity.h"
#include "game/tutorial/TutorialTexts.h"
#include "game/ui/hud/HUDFadeText.h"

namespace zorbin {

void TutorialHUDManager::Start() {
    Check::Null(_animator);
    Check::Null(_tutorialFadeText);
    Check::Null(_touchControlsAnimator);
    Check::Null(_appleTVControlsAnimator);
    if (_showControls && _touchControlsAnimator) {
        _tutorialControlsAnimator = _touchControlsAnimator;
        _touchControlsAnimator->GetGameObject().SetActive(true);
    }
    // Away from a phone the hand also names the keys and pad buttons.
    if (Text* keys = _keysText.Get()) keys->GetGameObject().SetActive(AndroidActivity::Current() == nullptr);
}

void TutorialHUDManager::Show() {
    _shown = true;
    if (Animator* a = _animator.Get()) a->SetBool(kShowParam, true);
}

void TutorialHUDManager::Hide() {
    _shown = false;
    if (Animator* a = _animator.Get()) a->SetBool(kShowParam, false);
}

void TutorialHUDManager::PresentText(const std::string& text) {
    if (HUDFadeText* t = _tutorialFadeText.Get()) t->PresentText(text);
}

void TutorialHUDManager::TriggerControls(const char* trigger, const std::string& keys) {
    _lastHint = trigger;
    if (Animator* a = _tutorialControlsAnimator.Get()) {
        // A trigger waits until a transition takes it, and the idle hint's cannot fire from idle:
        // left pending (idle asked twice in a row), it would end the next hint at once.
        for (const char* t : {kIdleTrigger, kRightTapTrigger, kLeftTapTrigger, kRightHoldTrigger, kJumpAndSwitchTrigger})
            a->ResetTrigger(t);
        a->SetTrigger(trigger);
    }
    if (Text* t = _keysText.Get()) t->SetText(keys);
}

void TutorialHUDManager::ShowIdleTutorialControls() { TriggerControls(kIdleTrigger, ""); }
namespace {
std::string JumpKeys() { return TutorialTexts::Keys(ControlBindings::ActionEnum::Jump); }
std::string SwitchKeys() { return TutorialTexts::Keys(ControlBindings::ActionEnum::Switch); }
}  // namespace

void TutorialHUDManager::ShowRightTapTutorialControls() { TriggerControls(kRightTapTrigger, JumpKeys()); }
void TutorialHUDManager::ShowLeftTapTutorialControls() { TriggerControls(kLeftTapTrigger, SwitchKeys()); }
void TutorialHUDManager::ShowRightHoldTutorialControls() { TriggerControls(kRightHoldTrigger, JumpKeys()); }
void TutorialHUDManager::ShowJumpAndSwitchTutorialControls() {
    TriggerControls(kJumpAndSwitchTrigger, JumpKeys() + "  ·  " + SwitchKeys());
}

}  // namespace zorbin
