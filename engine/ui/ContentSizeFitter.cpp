/*
 * Resizes a rectangle to the minimum or preferred size that LayoutUtility reports, leaving
 * unconstrained axes alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace zorbin {

void ContentSizeFitter::Apply(float canvasScale) {
    RectTransform& rt = RectTransform::Of(GetGameObject());
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Horizontal comes first, so the vertical sizes are queried after the new width is set. An
    // unchanged size is not written again.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        const LayoutSizes s = LayoutUtility::GetSizes(rt, axis, canvasScale);
        const float size = modes[axis] == FitMode::MinSize ? s.min : s.preferred;
        if (rt.Size()[axis] != size)
            rt.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                         size);
    }
}

}  // namespace zorbin
