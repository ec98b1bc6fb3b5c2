#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/art/PlatformArt.h"

namespace zorbin {

// Keeps a platform's mesh and material in step with the tag it wears: a random platform
// drawn at level start, a lock opening, and any later change show at once (the object
// reports its tag changes, so a level's platforms cost nothing in frames where none changes).
class PlatformVisual final : public Component {
public:
    void Awake() override;

    // Shows the look of `tag` (until the object's tag is set again).
    void ShowTag(const std::string& tag);
    PlatformLook Look() const { return _look; }
    // Rebuilds for a new outline.
    void SetShape(const PlatformShape& shape);
    const PlatformShape& Shape() const { return _shape; }

private:
    PlatformShape _shape;
    static void OnTagChanged(GameObject& platform);

    PlatformLook _look = PlatformLook::Neutral;
    bool _shown = false;
};

}  // namespace zorbin
