/*
 * Gathers the regions once on Awake and finds one by a linear scan over x alone, so where two
 * overlap the earlier child wins.
 */
#include "game/tutorial/RangeRegionManager.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialRegion.h"

namespace zorbin {

void RangeRegionManager::Awake() {
    _regions.clear();
    for (Transform* child : GetTransform().Children())
        if (TutorialRegion* region = child->GetGameObject().GetComponent<TutorialRegion>()) _regions.emplace_back(region);
}

TutorialRegion* RangeRegionManager::RangeRegionForPosition(glm::vec3 pos) const {
    for (const Handle<TutorialRegion>& h : _regions) {
        TutorialRegion* region = h.Get();
        if (!region) continue;
        const float x = region->GetTransform().Position().x;
        // A region at x = 10 with width 5 holds 10.1 and 14.9.
        if (x < pos.x && pos.x < x + region->_width) return region;
    }
    return nullptr;
}

}  // namespace zorbin
