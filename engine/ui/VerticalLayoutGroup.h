#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

class RectTransform;

// Stacks the active children top to bottom inside the padding, `spacing` apart. Controlled
// sizes come from the children's layout sizes; extra height goes to flexible children (or to
// all when heights are force-expanded); otherwise the stack is placed by childAlignment.
class VerticalLayoutGroup final : public Component {
public:
    VerticalLayoutGroup() { UIRoles::Add(this, kUIRoleLayoutGroup); }
    ~VerticalLayoutGroup() override { UIRoles::Remove(this); }

    struct Padding {
        float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    };
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    // Sizes of the whole stack (for size fitters and enclosing groups).
    LayoutSizes GetSizes(int axis, float canvasScale);
    // Places and sizes the children in the current rectangle.
    void ApplyLayout(float canvasScale);

private:
    void ChildSizes(RectTransform& child, int axis, float scale, LayoutSizes& out);
    struct Child {
        RectTransform* rect;
        LayoutSizes width, height;
    };
    std::vector<Child> _children;  // scratch, kept between frames
};

}  // namespace zorbin
