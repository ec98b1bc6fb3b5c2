#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

// Sizes its own rectangle to its content (a layout group or a text) along the chosen axes,
// e.g. the content of a scroll view that grows with its list.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    ContentSizeFitter() { UIRoles::Add(this, kUIRoleFitter); }
    ~ContentSizeFitter() override { UIRoles::Remove(this); }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply(float canvasScale);
};

}  // namespace zorbin
