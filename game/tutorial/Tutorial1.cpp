/*
 * Hides the top bar once Tutorial::Start has filled in the HUD handle.
 */
#include "game/tutorial/Tutorial1.h"

#include "game/ui/hud/HUDManager.h"

namespace zorbin {

void Tutorial1::Start() {
    Tutorial::Start();
    if (HUDManager* hud = _HUDManager.Get()) hud->SetShowTopBar(false);
}

}  // namespace zorbin
