/*
 * Builds a spring from a prefab at this object's place when the object awakes, then hands it the
 * platform to follow.
 */
#include "game/effects/InstantiateSpringVisual.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/effects/EnableOnVisible.h"
#include "game/effects/SpringVisual.h"

namespace zorbin {

void InstantiateSpringVisual::Awake() {
    if (!_springVisualPrefab || !*_springVisualPrefab) return;
    const Transform& self = GetTransform();
    GameObject* spring = Instantiate(*_springVisualPrefab, self.Parent());
    if (!spring) return;
    Transform& t = spring->GetTransform();
    // Local values can be copied as they are only because the spring was created under the same
    // parent; under another one the pose would differ.
    t.SetLocalPositionAndRotation(self.LocalPosition(), self.LocalRotation());
    t.SetLocalScale(self.LocalScale());
    if (SpringVisual* visual = spring->GetComponentInChildren<SpringVisual>(true))
        visual->Setup(_targetTransform, _enableOnVisible.Get());
}

}  // namespace zorbin
