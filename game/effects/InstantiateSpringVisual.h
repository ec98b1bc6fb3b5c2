#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class EnableOnVisible;
class Prefab;
class Transform;

// Stands a spring coil in its own place (same parent and local pose) when created and ties
// it to the sprung platform, so scenes need only mark where springs go.
class InstantiateSpringVisual final : public Component {
public:
    void Awake() override;

    const Prefab* _springVisualPrefab = nullptr;  // carries a SpringVisual
    Transform* _targetTransform = nullptr;
    Handle<EnableOnVisible> _enableOnVisible;
};

}  // namespace zorbin
