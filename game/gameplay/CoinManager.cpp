/*
 * Hands each coin and both pick-up events to the registry.
 */
#include "game/gameplay/CoinManager.h"

#include "game/gameplay/Coin.h"

namespace zorbin {

void CoinManager::RegisterCoin(Coin& coin) { _coins.Register(*this, coin, coin.CoinWasPickedUpEvent, CoinWasPickedUpEvent); }

}  // namespace zorbin
