/*
 * Switches the referenced object on at Awake, if it exists.
 */
#include "game/effects/ActivateOnTouchDevices.h"

namespace zorbin {

void ActivateOnTouchDevices::Awake() {
    if (GameObject* go = _gameObject.Get()) go->SetActive(true);
}

}  // namespace zorbin
