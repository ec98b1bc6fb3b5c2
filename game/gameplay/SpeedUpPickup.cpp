/*
 * Takes the pickup at its first trigger contact, reporting its type and removing the object after
 * a delay.
 */
#include "game/gameplay/SpeedUpPickup.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/SpeedUpPickupManager.h"

namespace zorbin {

void SpeedUpPickup::Start() {
    if (SpeedUpPickupManager* m = SpeedUpPickupManager::Instance()) m->Register(*this);
}

void SpeedUpPickup::OnTriggerEnter2D(Collider2D&) {
    // The object outlives the contact by kRemoveDelay, so later contacts must not report it again.
    if (_pickedUp) return;
    if (GameObject* model = _model.Get()) model->SetActive(false);
    _pickedUp = true;
    SpeedUpWasPickedUpEvent.Invoke(_speedUpPickupType);
    Destroy(&GetGameObject(), kRemoveDelay);
}

}  // namespace zorbin
