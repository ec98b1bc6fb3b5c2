/*
 * Registers with CoinManager, then handles a single pick-up.
 */
#include "game/gameplay/Coin.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/CoinManager.h"

namespace zorbin {

void Coin::Start() {
    if (CoinManager* m = CoinManager::Instance()) m->RegisterCoin(*this);
}

void Coin::OnTriggerEnter2D(Collider2D&) {
    if (_pickedUp) return;
    if (GameObject* model = _modelTransform.Get()) model->SetActive(false);
    // Set before the event, so a listener already sees the coin as picked up.
    _pickedUp = true;
    CoinWasPickedUpEvent.Invoke();
    Destroy(&GetGameObject(), kRemoveDelay);
}

}  // namespace zorbin
