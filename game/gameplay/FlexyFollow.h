#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Transform;

// Follows an object smoothly (the smoothing step), axes with a fixed offset exactly.
class FlexyFollow final : public Component {
public:
    void Start() override;
    void LateUpdate() override;

    Transform* _followObject = nullptr;
    float _followSpeed = 2.0f;
    glm::vec3 _offset{0.0f};
    bool _fixedXOffset = false, _fixedYOffset = false, _fixedZOffset = false;
    bool _useLocalPosition = false;

private:
    void Write(const glm::vec3& p);
};

}  // namespace zorbin
