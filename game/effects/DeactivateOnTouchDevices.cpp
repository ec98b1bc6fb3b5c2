/*
 * Switches its own object off unconditionally as soon as it wakes.
 */
#include "game/effects/DeactivateOnTouchDevices.h"

#include "engine/core/GameObject.h"

namespace zorbin {

void DeactivateOnTouchDevices::Awake() { GetGameObject().SetActive(false); }

}  // namespace zorbin
