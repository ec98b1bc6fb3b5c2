/*
 * Casts a ray down from the player and fits the projector's height and far plane to the hit.
 */
#include "game/effects/ShadowProjector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Projector.h"

namespace zorbin {

void ShadowProjector::LateUpdate() {
    Projector* projector = _shadowProjector.Get();
    if (!_playerTransform || !projector) return;
    const glm::vec3 p = _playerTransform->Position();
    const int hits = Physics2D::RaycastNonAlloc({p.x, p.y}, {0.0f, -1.0f}, _raycastHits, kMaxDistance,
                                                _platformsLayerMask);
    const float h = hits > 0 ? _raycastHits[0].point.y : 0.0f;
    // A player at y 3 over a platform at 1 gives 2.62; measured down from 3.52, that ends 0.1
    // below the platform.
    projector->SetFarClipPlane((p.y - h) + kOffset + 0.1f);
    projector->GetTransform().SetPosition({p.x, p.y + kOffset, p.z});
}

}  // namespace zorbin
