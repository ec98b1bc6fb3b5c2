#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Rigidbody2D;

// A trigger area that switches off acceleration, friction or gravity for the player (read
// through the player's AreaDetector) and pushes the last body that entered it.
class AreaAffector final : public Component {
public:
    enum AreaTypeEnum : int32_t { NoAcceleration = 1, NoFriction = 2, NoGravity = 4 };

    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void FixedUpdate() override;

    int _areaTypeMask = 0;
    glm::vec3 _force{0.0f};

private:
    Handle<Rigidbody2D> _affectedRigidBody;
};

}  // namespace zorbin
