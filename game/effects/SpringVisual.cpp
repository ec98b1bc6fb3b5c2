/*
 * Places rings evenly between a fixed world-space foot and an anchor tied to the target; Setup
 * must supply both before Update can move anything.
 */
#include "game/effects/SpringVisual.h"

#include "engine/core/Transform.h"
#include "game/effects/EnableOnVisible.h"

namespace zorbin {

void SpringVisual::Setup(Transform* targetTransform, EnableOnVisible* enableOnVisible) {
    const Transform& self = GetTransform();
    _startPos = self.TransformPoint({0.0f, -_length - _offset, 0.0f});
    _targetTransform = targetTransform;
    _targetObject = targetTransform ? &targetTransform->GetGameObject() : nullptr;
    // Kept in the target's local space, so the anchor follows its movement, rotation and scale.
    if (targetTransform) _targetAnchor = targetTransform->InverseTransformPoint(self.Position() - glm::vec3(0.0f, _offset, 0.0f));
    _visibilitySubscription.Reset();
    if (enableOnVisible)
        _visibilitySubscription =
            enableOnVisible->VisibilityChangedEvent.Add(*this, [this](bool visible) { SetEnabled(visible); });
}

void SpringVisual::Update() {
    // The raw transform pointer is only used once the handle shows that its object still exists.
    if (!_targetObject.IsAlive()) return;
    const glm::vec3 anchor = _targetTransform->TransformPoint(_targetAnchor);
    const size_t n = _ringsTransforms.size();
    // One ring has no span to spread over: it sits on the anchor.
    const float last = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    // With 5 rings, ring 0 sits on the anchor, ring 2 halfway and ring 4 on the foot.
    for (size_t i = 0; i < n; ++i)
        if (Transform* ring = _ringsTransforms[i])
            ring->SetPosition(anchor + (_startPos - anchor) * (static_cast<float>(i) / last));
}

}  // namespace zorbin
