/*
 * Swaps a platform's tag and look for locked ones in Awake, registers with the manager in Start
 * and restores them in Unlock.
 */
#include "game/gameplay/PlatformLock.h"

#include "engine/core/GameObject.h"
#include "game/core/Check.h"
#include "game/gameplay/PlatformLockManager.h"

namespace zorbin {

void PlatformLock::Awake() {
    Check::Null(_platformGO);
    Check::String(_lockedTag);
    GameObject* platform = _platformGO.Get();
    if (!platform) return;
    // Must be read before the locked tag overwrites it, as Unlock puts it back.
    _unlockedTag = platform->Tag();
    platform->SetTag(_lockedTag);
    if (_setLook) _setLook(*platform, _lockedTag);
}

void PlatformLock::Start() {
    // Registering may call Unlock at once, so it has to follow Awake.
    if (PlatformLockManager* m = PlatformLockManager::Instance()) m->RegisterUnlockablePlatform(*this);
}

void PlatformLock::Unlock() {
    if (_unlocked) return;
    _unlocked = true;
    GameObject* platform = _platformGO.Get();
    if (!platform) return;
    if (_hideOnUnlock) {
        platform->SetActive(false);
        return;
    }
    platform->SetTag(_unlockedTag);
    if (_setLook) _setLook(*platform, _unlockedTag);
    GetGameObject().SetActive(false);
}

}  // namespace zorbin
