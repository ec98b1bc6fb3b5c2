#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class TutorialRegion;

// The tutorial regions of a level: the regions of its direct children, in child order.
class RangeRegionManager final : public Component {
public:
    void Awake() override;

    // The first region with x < pos.x < x + width (edges are outside); null when none holds it.
    TutorialRegion* RangeRegionForPosition(glm::vec3 pos) const;
    const std::vector<Handle<TutorialRegion>>& Regions() const { return _regions; }

private:
    std::vector<Handle<TutorialRegion>> _regions;
};

}  // namespace zorbin
