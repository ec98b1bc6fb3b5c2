/*
 * Static helpers that build menu canvases, texts, panels and buttons from engine components,
 * without keeping any state. Child and Place make and position objects, and the other helpers add
 * components to them. PillButton and RoundButton build whole buttons out of these pieces and set
 * only their size, so the caller still has to position them. Button colours come from Tint, which
 * TintedButton then partly overrides.
 */
#include "game/ui/menus/MenuBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/ui/menus/MenuCanvasScaler.h"

namespace zorbin {

namespace {
// Alpha is left alone, so a scaled colour stays as opaque as the original.
Color Scaled(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }
}  // namespace

// Sorting order decides how this canvas stacks against others. The reference starts as the
// landscape one, and a MenuCanvasScaler goes on the same object.
Canvas& MenuBuilder::MenuCanvas(GameObject& root, int sortingOrder) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution(MenuCanvasScaler::kLandscapeReference);
    canvas.SetSortingOrder(sortingOrder);
    RectTransform::Of(root).Stretch();
    root.AddComponent<MenuCanvasScaler>();
    return canvas;
}

GameObject& MenuBuilder::Child(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform::Of(go);
    return go;
}

RectTransform& MenuBuilder::Place(GameObject& go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& r = RectTransform::Of(go);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

Image& MenuBuilder::Panel(GameObject& go, Color color) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

Image& MenuBuilder::Icon(GameObject& go, const char* sprite, Color color) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get(sprite));
    image.SetPreserveAspect(true);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

Text& MenuBuilder::Label(GameObject& go, const std::string& text, int size, TextAnchor alignment, Color color) {
    auto& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(alignment);
    t.SetColor(color);
    // Wraps at the rectangle's width and may run past its bottom, so the width has to be set for
    // the text to break where intended. Line turns the wrapping off again.
    t.SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    t.SetRaycastTarget(false);
    return t;
}

Text& MenuBuilder::Line(GameObject& go, const std::string& text, int size, TextAnchor alignment, Color color) {
    Text& t = Label(go, text, size, alignment, color);
    t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    return t;
}

Button& MenuBuilder::TintedButton(GameObject& go, Color color) {
    auto& button = go.AddComponent<Button>();
    Tint(button, color);
    // Starts from Tint's colours, then drops the focus colour, so a selected button looks like a
    // normal one, and puts back ColorBlock's default disabled colour in place of Tint's faded one.
    ColorBlock colors = button.Colors();
    colors.selectedColor = color;
    colors.disabledColor = ColorBlock().disabledColor;
    button.SetColors(colors);
    go.AddComponent<ButtonClickSoundEffect>();
    return button;
}

void MenuBuilder::Tint(Button& button, Color color) {
    // Begins with a fresh ColorBlock, so calling this on an existing button replaces its earlier
    // colours altogether. Disabled keeps the hue at 0.4 alpha, and selected shows kFocus so the
    // key focus stands out.
    ColorBlock colors;
    colors.normalColor = color;
    colors.highlightedColor = Scaled(color, 1.15f);
    colors.pressedColor = Scaled(color, 0.75f);
    colors.selectedColor = kFocus;
    colors.disabledColor = Color(color.r, color.g, color.b, 0.4f);
    button.SetColors(colors);
}

Button& MenuBuilder::PillButton(GameObject& parent, const char* name, const std::string& caption, glm::vec2 size,
                                Color color, int fontSize) {
    GameObject& go = Child(parent, name);
    RectTransform::Of(go).SetSizeDelta(size);
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    image.SetType(Image::Type::Sliced);
    auto& button = go.AddComponent<Button>();
    Tint(button, color);
    go.AddComponent<ButtonClickSoundEffect>();
    GameObject& label = Child(go, "Caption");
    // Leaves 12 units free at each end: on a button 200 wide the caption gets 176 and wraps beyond
    // that.
    RectTransform::Of(label).Stretch({12.0f, 0.0f}, {-12.0f, 0.0f});
    Label(label, caption, fontSize, TextAnchor::MiddleCenter);
    return button;
}

Button& MenuBuilder::RoundButton(GameObject& parent, const char* name, const char* icon, float diameter, Color color) {
    GameObject& go = Child(parent, name);
    RectTransform::Of(go).SetSizeDelta({diameter, diameter});
    go.AddComponent<Image>().SetSprite(InterfaceAtlas::Get("Circle"));
    auto& button = go.AddComponent<Button>();
    Tint(button, color);
    go.AddComponent<ButtonClickSoundEffect>();
    GameObject& iconGo = Child(go, "Icon");
    // The icon keeps 48% of the diameter: at 100 the inset is 26 on each side, which leaves 48.
    const float inset = diameter * 0.26f;
    RectTransform::Of(iconGo).Stretch({inset, inset}, {-inset, -inset});
    Icon(iconGo, icon);
    return button;
}

}  // namespace zorbin
