/*
 * Hands each crystal to the registry, with its event and the manager's own.
 */
#include "game/gameplay/CrystalManager.h"

#include "game/gameplay/Crystal.h"

namespace zorbin {

void CrystalManager::RegisterCrystal(Crystal& crystal) {
    _crystals.Register(*this, crystal, crystal.CrystalWasPickedUpEvent, CrystalWasPickedUpEvent);
}

}  // namespace zorbin
