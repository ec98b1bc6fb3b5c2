/*
 * Registers with the manager at start and reports player touches through an event.
 */
#include "game/gameplay/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/ExtensionMethods.h"
#include "game/gameplay/CheckpointManager.h"

namespace zorbin {

void Checkpoint::Start() {
    if (CheckpointManager* m = CheckpointManager::Instance()) m->RegisterCheckpoint(*this);
}

void Checkpoint::OnTriggerEnter2D(Collider2D& other) {
    // Repeated touches are raised too; CheckpointManager sorts out which are first ones.
    if (ExtensionMethods::ContainsLayer(_playerLayerMask, other.GetGameObject().Layer()))
        CheckpointWasHitByPlayerEvent.Invoke(*this);
}

}  // namespace zorbin
