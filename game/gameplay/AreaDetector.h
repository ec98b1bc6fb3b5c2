#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zorbin {

class Collider2D;

// Reports the or-ed flags of the areas around the player, every physics step.
class AreaDetector final : public Component {
public:
    static constexpr int kMaxOverlaps = 10;

    int AreaTypeMask() const { return _areaTypeMask; }
    void FixedUpdate() override;

    Event<int> AreaTypeMaskDidChangeEvent;

    uint32_t _areaAffectorLayerMask = ~0u;
    float _radius = 0.12f;

private:
    int _areaTypeMask = 0;
    std::array<Collider2D*, kMaxOverlaps> _overlapColliders{};
};

}  // namespace zorbin
