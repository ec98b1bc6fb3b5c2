#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

// Overrides the sizes a layout group sees for this element. Negative values leave the
// element's own size (text, sprite or nested group) in place.
class LayoutElement final : public Component {
public:
    LayoutElement() { UIRoles::Add(this, kUIRoleLayoutElement); }
    ~LayoutElement() override { UIRoles::Remove(this); }

    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace zorbin
