#pragma once

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/PickupRegistry.h"

namespace zorbin {


// Counts the level's crystals; hides them all when the crystal objective is already complete.
class CrystalManager final : public Singleton<CrystalManager> {
public:
    void RegisterCrystal(Crystal& crystal);
    int NumberOfCrystals() const { return _crystals.Count(); }
    int NumberOfPickedCrystals() const { return _crystals.Picked(); }
    bool AllCrystalsPicked() const { return _crystals.AllPicked(); }
    bool HideCrystals() const { return _crystals.Hidden(); }
    void SetHideCrystals(bool hide) { _crystals.SetHidden(hide); }

    // Raised after the count has grown.
    Event<> CrystalWasPickedUpEvent;

private:
    PickupRegistry<Crystal> _crystals;
};

}  // namespace zorbin
