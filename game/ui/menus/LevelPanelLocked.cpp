/*
 * Shows either the cost or the padlock: 3 zorbins show the image with "3", while 0 or a negative
 * number shows the padlock and hides the count.
 */
#include "game/ui/menus/LevelPanelLocked.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace zorbin {

void LevelPanelLocked::SetZorbinsToUnlock(int zorbins) {
    const bool costs = zorbins > 0;
    if (GameObject* go = _zorbinImageGO.Get()) go->SetActive(costs);
    if (GameObject* go = _lockImageGO.Get()) go->SetActive(!costs);
    if (Text* t = _text.Get()) {
        t->GetGameObject().SetActive(costs);
        t->SetText(std::to_string(zorbins));
    }
}

}  // namespace zorbin
