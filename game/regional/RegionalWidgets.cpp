/*
 * Small factories for the regional screens' widgets. Element makes the child object, Panel and
 * Label each put one graphic on an object, and Button combines them: a panel on the button itself
 * and a label on a child stretched over it.
 */
#include "game/regional/RegionalWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"

namespace zorbin {

GameObject& RegionalWidgets::Element(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    // The result is dropped; the call is there to give the new object its rectangle.
    RectTransform::Of(go);
    return go;
}

Image& RegionalWidgets::Panel(GameObject& go, Color color, float radius) {
    auto& image = go.AddComponent<Image>();
    image.SetColor(color);
    // Without the sprite the panel is still drawn, as a plain coloured image.
    if (auto sprite = InterfaceAtlas::Get("RoundedRect")) {
        image.SetSprite(sprite);
        image.SetType(Image::Type::Sliced);
        // The atlas' corner is as wide as its slice border; scale it to the radius asked for.
        if (sprite->border.x > 0.0f && radius > 0.0f) image.SetPixelsPerUnitMultiplier(sprite->border.x / radius);
    }
    return image;
}

Text& RegionalWidgets::Label(GameObject& go, const char* text, int fontSize, Color color, TextAnchor alignment) {
    auto& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(alignment);
    t.SetRaycastTarget(false);
    return t;
}

GameObject& RegionalWidgets::Button(GameObject& parent, const char* name, const char* label, glm::vec2 size,
                                    Color color, int fontSize) {
    GameObject& go = Element(parent, name);
    RectTransform::Of(go).SetSizeDelta(size);
    // Half the height as radius gives fully round ends: 32 for a button 64 tall.
    Panel(go, color, size.y * 0.5f);
    // Qualified because inside this class plain Button means the method.
    go.AddComponent<zorbin::Button>();
    go.AddComponent<CanvasGroup>();
    GameObject& text = Element(go, "Label");
    RectTransform::Of(text).Stretch();
    Label(text, label, fontSize, Color(1.0f, 1.0f, 1.0f, 1.0f), TextAnchor::MiddleCenter);
    return go;
}

}  // namespace zorbin
