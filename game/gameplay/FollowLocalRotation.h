#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace zorbin {

// Copies another transform's local rotation every frame.
class FollowLocalRotation final : public Component {
public:
    void Update() override {
        if (_target) GetTransform().SetLocalRotation(_target->LocalRotation());
    }

    Transform* _target = nullptr;
};

}  // namespace zorbin
