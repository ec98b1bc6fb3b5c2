/*
 * Static helpers that assemble menu objects from engine components. Child creates the object and
 * Place positions it; Icon, Label, Card and TintedButton then each add components to an object the
 * caller already has. They keep no state, and the references they return are to components living
 * on that object.
 */
#include "game/ui/menus/MenuBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"

namespace zorbin {

GameObject& MenuBuild::Child(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    // False keeps the child's local transform as it is instead of preserving its world position.
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform::Of(go);
    return go;
}

RectTransform& MenuBuild::Place(GameObject& go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& r = RectTransform::Of(go);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

Image& MenuBuild::Icon(GameObject& go, const char* sprite, Color color) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get(sprite));
    image.SetPreserveAspect(true);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

Text& MenuBuild::Label(GameObject& go, const std::string& text, int size, TextAnchor alignment, Color color) {
    auto& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(alignment);
    t.SetColor(color);
    // Text neither wraps nor is cut off at its rectangle, so a long string runs past the edges.
    t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    t.SetRaycastTarget(false);
    return t;
}

Image& MenuBuild::Card(GameObject& go, Color color) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

Button& MenuBuild::TintedButton(GameObject& go, Color color) {
    auto& button = go.AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = color;
    colors.highlightedColor = Color(color.r * 1.15f, color.g * 1.15f, color.b * 1.15f, color.a);
    colors.pressedColor = Color(color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a);
    colors.selectedColor = color;
    button.SetColors(colors);
    go.AddComponent<ButtonClickSoundEffect>();
    return button;
}

}  // namespace zorbin
