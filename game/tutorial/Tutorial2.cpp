/*
 * Relies on Tutorial::Start for the HUD handle, then hides the top bar.
 */
#include "game/tutorial/Tutorial2.h"

#include "game/ui/hud/HUDManager.h"

namespace zorbin {

void Tutorial2::Start() {
    Tutorial::Start();
    if (HUDManager* hud = _HUDManager.Get()) hud->SetShowTopBar(false);
}

}  // namespace zorbin
