#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;

// The look and the building blocks the menu screens share: a canvas that fits landscape
// and portrait screens, rounded panels, labels in the default (CJK) font, and buttons whose
// focus colour shows which one the keyboard or pad holds.
class MenuBuilder final {
public:
    static constexpr Color kBackground{0.10f, 0.13f, 0.24f, 1.0f};
    static constexpr Color kPanel{0.09f, 0.09f, 0.15f, 0.92f};
    static constexpr Color kSoftText{0.80f, 0.83f, 0.93f, 1.0f};
    static constexpr Color kFocus{1.0f, 0.76f, 0.22f, 1.0f};
    static constexpr Color kPrimary{0.20f, 0.72f, 0.46f, 1.0f};
    static constexpr Color kSecondary{0.30f, 0.33f, 0.46f, 1.0f};

    // A screen-space canvas on `root` scaled by MenuCanvasScaler. The scene brings its own
    // event system: while a scene is built the leaving one's is still the current one.
    static Canvas& MenuCanvas(GameObject& root, int sortingOrder = 0);
    // A child of `parent` with a rectangle.
    static GameObject& Child(GameObject& parent, const char* name);
    // Anchors and pivot at points of the parent and own rectangle, offset and size.
    static RectTransform& Place(GameObject& go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    static Image& Panel(GameObject& go, Color color);
    static Image& Icon(GameObject& go, const char* sprite, Color color = Color(1, 1, 1, 1));
    // A label that ignores touches; overflows its rectangle rather than losing lines.
    static Text& Label(GameObject& go, const std::string& text, int size, TextAnchor alignment,
                       Color color = Color(1, 1, 1, 1));
    // A label on one line that may run past its box (captions, numbers).
    static Text& Line(GameObject& go, const std::string& text, int size, TextAnchor alignment,
                      Color color = Color(1, 1, 1, 1));
    // A button tinted from one colour (selected looks like normal), with the click sound.
    static Button& TintedButton(GameObject& go, Color color);
    // A rounded button with a centred caption.
    static Button& PillButton(GameObject& parent, const char* name, const std::string& caption, glm::vec2 size,
                              Color color, int fontSize);
    // A round button carrying an icon.
    static Button& RoundButton(GameObject& parent, const char* name, const char* icon, float diameter, Color color);
    // The tints of a menu button of `color`, the focus in kFocus.
    static void Tint(Button& button, Color color);
};

}  // namespace zorbin
