#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit2D.h"

namespace zorbin {

class Projector;
class Transform;

// Keeps the blob shadow under the zorbin: the projector hangs just above it and reaches
// down to the platform below (or to height 0 when there is none within 5 units).
class ShadowProjector final : public Component {
public:
    static constexpr float kOffset = 0.52f;
    static constexpr float kMaxDistance = 5.0f;

    void LateUpdate() override;

    Transform* _playerTransform = nullptr;
    Handle<Projector> _shadowProjector;
    uint32_t _platformsLayerMask = 0xFFFFFFFFu;
    std::array<RaycastHit2D, 1> _raycastHits{};
};

}  // namespace zorbin
