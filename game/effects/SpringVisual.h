#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

class EnableOnVisible;
class Transform;

// The coil under a sprung platform: rings spread evenly from a fixed foot below this object
// up to an anchor that rides on the platform, so the coil stretches and squashes with it.
class SpringVisual final : public Component {
public:
    void Update() override;

    // Takes the foot and the anchor from where this object stands now, and runs only while
    // `enableOnVisible` reports its renderer on screen (always, without one).
    void Setup(Transform* targetTransform, EnableOnVisible* enableOnVisible);

    std::vector<Transform*> _ringsTransforms;  // at least 2; children of this object
    float _length = 0.2f;                      // from this object down to the foot, less _offset
    float _offset = 0.1f;                      // the anchor sits this far below this object

    const glm::vec3& StartPos() const { return _startPos; }

private:
    Transform* _targetTransform = nullptr;
    Handle<GameObject> _targetObject;  // tells whether _targetTransform is still there
    glm::vec3 _startPos{0.0f};         // the foot, world space
    glm::vec3 _targetAnchor{0.0f};     // in the target's local space
    Subscription _visibilitySubscription;
};

}  // namespace zorbin
