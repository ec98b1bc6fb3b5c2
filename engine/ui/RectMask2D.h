#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

// Clips everything below it to its rectangle, drawing and hit-testing alike (the viewport of
// a scroll view). Nested masks clip to their intersection.
class RectMask2D final : public Component {
public:
    RectMask2D() { UIRoles::Add(this, kUIRoleMask); }
    ~RectMask2D() override { UIRoles::Remove(this); }
};

}  // namespace zorbin
