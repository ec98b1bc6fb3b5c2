/*
 * The timer starts in OnEnable, so a label reused from the pool gets a full life each time it is
 * enabled.
 */
#include "game/ui/hud/BonusIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/platform/ObjectPool.h"

namespace zorbin {

void BonusIndicator::OnEnable() { StartCoroutine(LifeRoutine()); }

Routine BonusIndicator::LifeRoutine() {
    co_await WaitForSeconds(_lifeDuration);
    ObjectPool::Recycle(GetGameObject());
}

}  // namespace zorbin
