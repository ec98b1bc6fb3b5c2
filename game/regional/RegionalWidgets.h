#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class GameObject;
class Image;
class Text;

// The look shared by the regional screens: rounded panels and buttons from the interface
// atlas, and labels in the default font (it carries the Chinese glyphs).
class RegionalWidgets final {
public:
    static constexpr Color kInk{0.13f, 0.12f, 0.18f, 1.0f};
    static constexpr Color kBodyText{0.22f, 0.21f, 0.27f, 1.0f};
    static constexpr Color kMutedText{0.45f, 0.44f, 0.50f, 1.0f};
    static constexpr Color kCard{0.98f, 0.97f, 0.93f, 1.0f};
    static constexpr Color kInset{0.93f, 0.92f, 0.87f, 1.0f};
    static constexpr Color kAccent{0.16f, 0.46f, 0.98f, 1.0f};
    static constexpr Color kQuiet{0.55f, 0.56f, 0.62f, 1.0f};

    // A child of `parent` with a rectangle (anchors and pivot at the parent's centre).
    static GameObject& Element(GameObject& parent, const char* name);
    // A rounded panel; `radius` in canvas units.
    static Image& Panel(GameObject& go, Color color, float radius);
    // A label filling `go`, not hit by touches.
    static Text& Label(GameObject& go, const char* text, int fontSize, Color color, TextAnchor alignment);
    // A rounded button of `size` with a centred white label; its canvas group drives its
    // visibility and input (the consent screen's modes).
    static GameObject& Button(GameObject& parent, const char* name, const char* label, glm::vec2 size, Color color,
                              int fontSize);
};

}  // namespace zorbin
