/*
 * Builds the lock template in code and plays it away on request. Register stores BuildPrefab under
 * kPrefabName, and an instance then waits with its animator disabled. Unlock keeps the caller's
 * completion and enables the animator, whose messages play the sound and report the end; then the
 * completion runs and the lock destroys its own object.
 */
#include "game/ui/menus/WorldLock.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MenuSoundManager.h"
#include "game/ui/menus/MenuBuilder.h"

namespace zorbin {

namespace {
// The texts this element shows, in one place until the string tables replace them.
namespace Texts {
constexpr const char* kHint = "Finish the world before";
}  // namespace Texts
}  // namespace

WorldLock::WorldLock() {
    RegisterMessage("UnlockAnimationDidFinish", [this](const std::string&) { UnlockAnimationDidFinish(); });
    RegisterMessage("UnlockLockSound", [](const std::string&) {
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayUnlockLock();
    });
}

void WorldLock::Register() {
    // A second call finds the name and leaves the first registration in place.
    if (!Prefab::Find(kPrefabName)) Prefab::Register(kPrefabName, BuildPrefab);
}

void WorldLock::BuildPrefab(GameObject& root) {
    using MB = MenuBuilder;
    RectTransform::Of(root).Stretch();
    // The lock lets presses through to what lies beneath it, so refusing them is left to the
    // IsLocked test in WorldSelectionManager.
    root.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    GameObject& shade = MB::Child(root, "Shade");
    RectTransform::Of(shade).Stretch();
    MB::Panel(shade, Color(0.03f, 0.03f, 0.07f, 0.72f)).SetRaycastTarget(false);
    GameObject& padlock = MB::Child(root, "Padlock");
    MB::Place(padlock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 14}, {110, 110});
    MB::Icon(padlock, "Lock");
    GameObject& hint = MB::Child(root, "Hint");
    MB::Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 10}, {360, 40});
    MB::Label(hint, Texts::kHint, 24, TextAnchor::MiddleCenter, MB::kSoftText);
    auto& animator = root.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("WorldLock");
    // Off until the unlock: enabling it plays the animation.
    animator.SetEnabled(false);
    root.AddComponent<WorldLock>()._animator = &animator;
}

void WorldLock::Unlock(std::function<void()> completion) {
    _completion = std::move(completion);
    if (Animator* a = _animator.Get()) {
        a->SetEnabled(true);
        return;
    }
    // Without its animation the lock has nothing to wait for.
    UnlockAnimationDidFinish();
}

void WorldLock::UnlockAnimationDidFinish() {
    // Moved out and cleared before the call, so a second finish message finds no completion to
    // run, and a completion that reaches back into this lock does not disturb the function being
    // run.
    std::function<void()> completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
    Destroy(&GetGameObject());
}

}  // namespace zorbin
