/*
 * Recycles the target, or the component's own object when the target handle yields null.
 */
#include "game/effects/RecycleOnInvisible.h"

#include "engine/platform/ObjectPool.h"

namespace zorbin {

void RecycleOnInvisible::OnBecameInvisible() {
    GameObject* target = _gameObject.Get();
    ObjectPool::Recycle(target ? *target : GetGameObject());
}

}  // namespace zorbin
