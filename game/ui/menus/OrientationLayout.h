#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class RectTransform;
class Text;

// Places elements one way on a landscape screen and another on a portrait one (a row of
// panels becomes a column), and again whenever the screen turns.
class OrientationLayout final : public Component {
public:
    struct Placement {
        glm::vec2 anchor{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};
    };

    void Add(RectTransform& element, const Placement& landscape, const Placement& portrait);
    // A label whose alignment follows its placement (a caption beside a row, centred above it).
    void AddAlignment(Text& text, TextAnchor landscape, TextAnchor portrait);
    void Start() override;
    void Update() override;

private:
    struct Entry {
        Handle<RectTransform> element;
        Placement landscape, portrait;
    };
    void Apply(bool portrait);

    struct TextEntry {
        Handle<Text> text;
        TextAnchor landscape, portrait;
    };
    std::vector<Entry> _entries;
    std::vector<TextEntry> _texts;
    int _applied = -1;  // 0 landscape, 1 portrait
};

}  // namespace zorbin
