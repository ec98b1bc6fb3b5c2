/*
 * Collects locks and opens them together once; the flag makes repeated calls harmless, and handles
 * let destroyed locks be skipped.
 */
#include "game/gameplay/PlatformLockManager.h"

#include "game/gameplay/PlatformLock.h"

namespace zorbin {

void PlatformLockManager::RegisterUnlockablePlatform(PlatformLock& lock) {
    _platformLocks.emplace_back(&lock);
    if (_unlocked) lock.Unlock();  // registering after the level start still opens
}

void PlatformLockManager::UnlockAllPlatforms() {
    if (_unlocked) return;
    _unlocked = true;
    for (auto& h : _platformLocks)
        if (PlatformLock* lock = h.Get()) lock->Unlock();
}

}  // namespace zorbin
