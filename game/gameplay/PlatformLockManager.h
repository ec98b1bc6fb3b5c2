#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/Singleton.h"

namespace zorbin {

class PlatformLock;

// Opens every locked platform at once (when the no-switch challenge is open).
class PlatformLockManager final : public Singleton<PlatformLockManager> {
public:
    void RegisterUnlockablePlatform(PlatformLock& lock);
    void UnlockAllPlatforms();
    bool Unlocked() const { return _unlocked; }

private:
    bool _unlocked = false;
    std::vector<Handle<PlatformLock>> _platformLocks;
};

}  // namespace zorbin
