#pragma once

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/PickupRegistry.h"

namespace zorbin {


// Counts the level's coins; hides them all when the coin objective is already complete.
class CoinManager final : public Singleton<CoinManager> {
public:
    void RegisterCoin(Coin& coin);
    int NumberOfCoins() const { return _coins.Count(); }
    int NumberOfPickedCoins() const { return _coins.Picked(); }
    bool AllCoinsPicked() const { return _coins.AllPicked(); }
    bool HideCoins() const { return _coins.Hidden(); }
    void SetHideCoins(bool hide) { _coins.SetHidden(hide); }

    // Raised after the count has grown.
    Event<> CoinWasPickedUpEvent;

private:
    PickupRegistry<Coin> _coins;
};

}  // namespace zorbin
