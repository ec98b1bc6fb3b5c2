#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/art/PlatformArt.h"

namespace zorbin {

// Keeps a platform's mesh and material in step with the tag it wears: a random platform
// drawn at level start, a lock opening, and any later change show at once.
class PlatformVisual final : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

    // Shows the look of `tag`.
    void ShowTag(const std::string& tag);
    PlatformLook Look() const { return _look; }
    // Rebuilds for a new outline.
    void SetShape(const PlatformShape& shape);
    const PlatformShape& Shape() const { return _shape; }

private:
    PlatformShape _shape;
    std::string _shownTag;
    uint32_t _checkedTagVersion = 0;
    bool _recheckTag = true;
    PlatformLook _look = PlatformLook::Neutral;
    bool _shown = false;
};

}  // namespace zorbin
