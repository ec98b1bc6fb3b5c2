/*
 * Adds a lock over the picture and later hands it the unlock. _isLocked changes first in both
 * methods, so IsLocked is already false while the padlock's animation still plays.
 */
#include "game/ui/menus/WorldPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/ui/menus/WorldLock.h"

namespace zorbin {

void WorldPanel::Lock() {
    if (_isLocked) return;
    _isLocked = true;
    Transform* parent = _imageTransform ? _imageTransform : &GetTransform();
    GameObject* lock = Instantiate(_worldLockPrefab, parent);
    if (!lock) return;
    lock->SetName("World Lock");
    _worldLock = Handle<WorldLock>(lock->GetComponent<WorldLock>());
}

void WorldPanel::Unlock(std::function<void()> completion) {
    if (!_isLocked) return;
    _isLocked = false;
    if (WorldLock* lock = _worldLock.Get()) {
        lock->Unlock([completion = std::move(completion)] {
            if (completion) completion();
        });
        return;
    }
    // With no lock object, as when Lock could not instantiate the prefab, the completion runs at
    // once.
    if (completion) completion();
}

}  // namespace zorbin
