/*
 * Switches the listed objects off at Awake, then on and off as the renderer enters and leaves the
 * screen.
 */
#include "game/effects/ActivateOnVisible.h"

namespace zorbin {

void ActivateOnVisible::Awake() { SetAllActive(false); }

void ActivateOnVisible::OnBecameVisible() { SetAllActive(true); }

void ActivateOnVisible::OnBecameInvisible() { SetAllActive(false); }

void ActivateOnVisible::SetAllActive(bool active) {
    // Handles that no longer resolve are skipped.
    for (const Handle<GameObject>& h : _gameObjects)
        if (GameObject* go = h.Get()) go->SetActive(active);
}

}  // namespace zorbin
