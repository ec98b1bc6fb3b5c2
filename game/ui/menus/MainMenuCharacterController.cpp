/*
 * Puts the main menu's character into its skating pose and colour once, in Awake, and swallows the
 * footfall messages its animations send.
 */
#include "game/ui/menus/MainMenuCharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/effects/CharacterAnimsController.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

MainMenuCharacterController::MainMenuCharacterController() {
    // The model's footfalls make no sound in the menu.
    RegisterMessage("LeftFootDidTouchTheGround", [](const std::string&) {});
    RegisterMessage("RightFootDidTouchTheGround", [](const std::string&) {});
}

void MainMenuCharacterController::Awake() {
    using C = CharacterAnimsController;
    _animator = Handle<Animator>(GetGameObject().GetComponent<Animator>());
    if (Animator* a = _animator.Get()) {
        // Both parameters are set before the trigger, so the zero-length update below already
        // works out the pose with them.
        a->SetBool(C::kFloorGrounded, true);
        a->SetFloat(C::kSkateAngle, 0.5f);
        a->SetTrigger(C::kSwitchToSkating);
        // The pose applies before the first picture.
        a->Update(0.0f);
    }
    if (PlayerColor* color = _playerColor.Get()) color->SetColor(ZorbinColor::Red);
}

}  // namespace zorbin
