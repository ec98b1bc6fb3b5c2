#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameObject;

// Keeps a platform deadly (its locked tag and look) until the platforms are unlocked.
class PlatformLock final : public Component {
public:
    // How a platform shows itself: the look is the tag it wears ("RedGround", "Locked", ...).
    using LookSetter = std::function<void(GameObject& platform, const std::string& look)>;

    void Awake() override;
    void Start() override;
    void Unlock();
    bool Unlocked() const { return _unlocked; }

    Handle<GameObject> _platformGO;
    std::string _lockedTag = "Locked";
    bool _hideOnUnlock = false;
    LookSetter _setLook;

private:
    bool _unlocked = false;
    std::string _unlockedTag;
};

}  // namespace zorbin
