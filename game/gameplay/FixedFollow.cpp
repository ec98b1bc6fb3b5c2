/*
 * Places its object at the followed position plus offset, with each pinned axis taken from
 * fixedPos instead.
 */
#include "game/gameplay/FixedFollow.h"

#include "engine/core/GameObject.h"

namespace zorbin {

void FixedFollow::Follow() {
    if (!followObject) return;
    const glm::vec3 p = followObject->Position() + offset;
    GetTransform().SetPosition({fixedX ? fixedPos.x : p.x, fixedY ? fixedPos.y : p.y, fixedZ ? fixedPos.z : p.z});
}

}  // namespace zorbin
