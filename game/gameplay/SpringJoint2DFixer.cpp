/*
 * Ties each spring joint on the object to a fixed world point at Awake and gives all of them the
 * same spring settings.
 */
#include "game/gameplay/SpringJoint2DFixer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/SpringJoint2D.h"

namespace zorbin {

void SpringJoint2DFixer::Awake() {
    std::vector<SpringJoint2D*> joints;
    GetGameObject().GetComponents(joints);
    for (SpringJoint2D* j : joints) {
        // The joint's own anchor is local, the connected one is set in world space: (2, 3) becomes
        // (2, 3.1) with the default offset.
        const glm::vec3 world = GetTransform().TransformPoint({j->Anchor(), 0.0f});
        j->SetConnectedAnchor(glm::vec2(world.x, world.y) + _offset);
        j->SetDampingRatio(kDampingRatio);
        j->SetFrequency(kFrequency);
        j->SetDistance(kDistance);
    }
}

}  // namespace zorbin
