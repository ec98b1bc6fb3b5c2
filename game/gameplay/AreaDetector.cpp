/*
 * Gathers area flags within a circle and announces changes.
 */
#include "game/gameplay/AreaDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/AreaAffector.h"

namespace zorbin {

void AreaDetector::FixedUpdate() {
    const glm::vec3 p = GetTransform().Position();
    // Only the first n entries belong to this query; later ones may be left over.
    const int n = Physics2D::OverlapCircleNonAlloc({p.x, p.y}, _radius, _overlapColliders, _areaAffectorLayerMask);
    int mask = 0;
    for (int i = 0; i < n; ++i)
        if (auto* area = _overlapColliders[static_cast<size_t>(i)]->GetGameObject().GetComponent<AreaAffector>())
            mask |= area->_areaTypeMask;
    if (mask != _areaTypeMask) {
        // Stored before the event, so listeners reading AreaTypeMask see the new value.
        _areaTypeMask = mask;
        AreaTypeMaskDidChangeEvent.Invoke(mask);
    }
}

}  // namespace zorbin
