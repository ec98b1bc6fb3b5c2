#pragma once

namespace zorbin {

class RectTransform;

// The sizes layout groups and size fitters work with. Along an axis (0 horizontal, 1
// vertical): a LayoutElement's values where set, else those of the element's own content (a
// nested layout group, a text, an image's sprite), else 0.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    bool fromContent = false;  // something on the element gave a size
};

class LayoutUtility final {
public:
    static LayoutSizes GetSizes(RectTransform& rect, int axis, float canvasScale);
    static bool IgnoresLayout(RectTransform& rect);
};

}  // namespace zorbin
