/*
 * Flips the label's active flag on each key press, if there is one.
 */
#include "game/tools/FPSTextToggle.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace zorbin {

void FPSTextToggle::Update() {
    if (_label && Input::GetKeyDown(kToggleKey)) _label->SetActive(!_label->ActiveSelf());
}

}  // namespace zorbin
