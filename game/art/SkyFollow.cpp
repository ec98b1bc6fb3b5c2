#include "game/art/SkyFollow.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace zorbin {

void SkyFollow::LateUpdate() {
    const Camera* cam = Camera::Main();
    if (!cam) return;
    const glm::vec3 c = cam->GetTransform().Position();
    // Only x follows fully; the height stays put so the horizon stays on the water line.
    GetTransform().SetPosition({c.x + _offset.x, _offset.y, c.z + _offset.z});
}

}  // namespace zorbin
