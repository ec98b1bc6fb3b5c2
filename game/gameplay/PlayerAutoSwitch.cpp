/*
 * Tests the layer of each collider that enters the trigger against a mask and, on a match, flips
 * the player's colour through the PlayerColor found on the same object.
 */
#include "game/gameplay/PlayerAutoSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Check.h"
#include "game/core/ExtensionMethods.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

void PlayerAutoSwitch::Awake() {
    _playerColor = GetComponent<PlayerColor>();
    Check::LayerMask(_autoSwitchGateLayerMask);
    Check::Null(_playerColor);
}

void PlayerAutoSwitch::OnTriggerEnter2D(Collider2D& other) {
    if (_playerColor && ExtensionMethods::ContainsLayer(_autoSwitchGateLayerMask, other.GetGameObject().Layer()))
        _playerColor->SwitchColor(false);
}

}  // namespace zorbin
