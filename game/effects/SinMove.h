#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

class Transform;

// Bobs an object (a buoy, a lantern) on a cosine of the zorbin's horizontal position, so
// the same spot in the level always shows the same pose: one period every 1 / _speed units
// of travel, _timingOffset shifting it by half periods. The player is the body
// MainGameParts names, unless the scene sets _playerTransform.
class SinMove final : public Component {
public:
    // The cosine factor for a player at `playerX` and an object that started at `startX`.
    static float Factor(float speed, float timingOffset, float playerX, float startX);

    void Start() override;
    void LateUpdate() override;

    glm::vec3 _offset{0.0f};  // full swing, local space
    float _speed = 1.0f;      // periods per unit of player travel
    float _timingOffset = 0.0f;
    Transform* _playerTransform = nullptr;

    const glm::vec3& StartPos() const { return _startPos; }

private:
    Handle<GameObject> _playerObject;  // tells whether _playerTransform is still there
    Transform* _transform = nullptr;
    glm::vec3 _startPos{0.0f};
};

}  // namespace zorbin
