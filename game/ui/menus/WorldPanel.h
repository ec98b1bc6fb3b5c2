#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Transform;
class WorldLock;

// One world on the world selection. A locked panel carries a padlock over its picture and
// ignores presses; unlocking plays the padlock's animation away.
class WorldPanel final : public Component {
public:
    bool IsLocked() const { return _isLocked; }
    void Lock();
    // Nothing (and no completion) when the panel is not locked.
    void Unlock(std::function<void()> completion);
    WorldLock* CurrentLock() const { return _worldLock.Get(); }

    std::string _worldLockPrefab;  // template carrying a WorldLock
    Transform* _imageTransform = nullptr;

private:
    Handle<WorldLock> _worldLock;
    bool _isLocked = false;
};

}  // namespace zorbin
