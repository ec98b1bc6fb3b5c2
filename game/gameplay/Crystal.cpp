/*
 * Registers with CrystalManager, then handles a single pick-up.
 */
#include "game/gameplay/Crystal.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/CrystalManager.h"

namespace zorbin {

void Crystal::Start() {
    if (CrystalManager* m = CrystalManager::Instance()) m->RegisterCrystal(*this);
}

void Crystal::OnTriggerEnter2D(Collider2D&) {
    if (_pickedUp) return;
    if (GameObject* model = _model.Get()) model->SetActive(false);
    _pickedUp = true;
    CrystalWasPickedUpEvent.Invoke();
    // A delayed fallback, leaving time for the animation to call PickUpAnimationDidFinish and
    // remove the object sooner.
    Destroy(&GetGameObject(), kRemoveDelay);
}

void Crystal::PickUpAnimationDidFinish() { Destroy(&GetGameObject()); }

}  // namespace zorbin
