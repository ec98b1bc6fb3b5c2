/*
 * Instantiates the named template on waking and aligns it with this object; with an empty name or
 * a failed instantiation, _instance stays null.
 */
#include "game/core/InstantiatePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace zorbin {

void InstantiatePrefab::Awake() {
    if (_prefab.empty()) return;
    Transform& own = GetTransform();
    _instance = Instantiate(_prefab, own.Parent());
    if (!_instance) return;
    Transform& t = _instance->GetTransform();
    t.SetLocalPosition(own.LocalPosition());
    t.SetLocalRotation(own.LocalRotation());
    t.SetLocalScale(own.LocalScale());
}

}  // namespace zorbin
