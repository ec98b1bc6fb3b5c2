#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class CanvasGroup;
class RectTransform;
class ScrollRect;

// A thin bar beside a vertical scroll view showing how much of the text is in view and
// where: its thumb spans the visible share of the track. Hidden while everything fits, and
// as transparent as the content's own transparency group.
class ScrollThumb final : public Component {
public:
    Handle<ScrollRect> _scroll;
    Handle<RectTransform> _thumb;

    void LateUpdate() override;
};

}  // namespace zorbin
