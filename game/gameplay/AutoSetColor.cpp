/*
 * Casts one ray down and one up each frame, and passes the nearer surface's tag on to PlayerColor
 * as a colour.
 */
#include "game/gameplay/AutoSetColor.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

void AutoSetColor::Start() { color = GetComponent<PlayerColor>(); }

void AutoSetColor::Update() {
    if (!color) return;
    const glm::vec3 p = GetTransform().Position();
    // Surfaces more than one unit away are not found.
    const RaycastHit2D down = Physics2D::Raycast({p.x, p.y}, {0.0f, -1.0f}, 1.0f, mask);
    const RaycastHit2D up = Physics2D::Raycast({p.x, p.y}, {0.0f, 1.0f}, 1.0f, mask);
    const RaycastHit2D* hit = nullptr;
    if (down && up) {
        // Both hit points get z = 0, so this object's own z adds equally to both distances and
        // cannot change which is nearer.
        const float dd = glm::distance(p, glm::vec3(down.point, 0.0f));
        const float du = glm::distance(p, glm::vec3(up.point, 0.0f));
        hit = dd < du ? &down : &up;  // equal distance: the upper one
    } else if (down) {
        hit = &down;
    } else if (up) {
        hit = &up;
    }
    // With no hit, or another tag, the colour stays.
    if (!hit) return;
    const std::string& tag = hit->collider->GetGameObject().Tag();
    if (tag == PlayerColor::kRedGroundTag) color->SwitchColor(ZorbinColor::Red);
    else if (tag == PlayerColor::kBlueGroundTag) color->SwitchColor(ZorbinColor::Blue);
}

}  // namespace zorbin
