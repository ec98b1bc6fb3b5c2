#include "game/ui/hud/BonusIndicatorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/ObjectPool.h"
#include "game/core/Check.h"

namespace zorbin {

void BonusIndicatorManager::Awake() { Check::Null(_bonusIndicatorPrefab); }

GameObject* BonusIndicatorManager::ShowBonus(const std::string&, const Color&) {
    if (!_bonusIndicatorPrefab) return nullptr;
    Transform& self = GetTransform();
    // Spawned at the manager's own place under it: its local placement stays that of the template's origin.
    GameObject* go = ObjectPool::Spawn(*_bonusIndicatorPrefab, self.Position(), self.Rotation(), &self);
    if (!go) return nullptr;
    const float r = _sideSwitch ? _random.Range(-kMaxTilt, 0.0f) : _random.Range(0.0f, kMaxTilt);
    go->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, r});
    _sideSwitch = !_sideSwitch;
    return go;
}

}  // namespace zorbin
