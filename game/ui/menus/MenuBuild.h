#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace zorbin {

class Button;
class GameObject;
class Image;
class RectTransform;

// The small steps the menu screens are built from in code.
class MenuBuild final {
public:
    // A child with a RectTransform.
    static GameObject& Child(GameObject& parent, const char* name);
    // Anchored at one point of the parent, with its pivot, position and size.
    static RectTransform& Place(GameObject& go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
    // An interface sprite that takes no touches.
    static Image& Icon(GameObject& go, const char* sprite, Color color = Color(1, 1, 1, 1));
    static Text& Label(GameObject& go, const std::string& text, int size, TextAnchor alignment,
                       Color color = Color(1, 1, 1, 1));
    // A rounded, sliced card.
    static Image& Card(GameObject& go, Color color);
    // A tinted button with the click sound; the focus colour shows where the keys are.
    static Button& TintedButton(GameObject& go, Color color);
};

}  // namespace zorbin
