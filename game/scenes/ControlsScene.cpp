/*
 * Builds the controls screen in code: a title, a prompt, a row per action with a key and a pad
 * button, and a footer with restore and back. Elements are placed for landscape and registered
 * with OrientationLayout together with their upright placement, so both sets of coordinates must
 * be kept in step. ControlsMenuManager receives the texts it works on and the click subscriptions,
 * and each click calls one of its methods. The row number ties it together: it is the action's
 * enum value, the index of the row's texts and the argument of its clicks.
 */
#include "game/localization/LocalizationManager.h"
#include "game/scenes/ControlsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameAudioAssets.h"
#include "game/data/ControlBindings.h"
#include "game/ui/menus/ControlsMenuManager.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/OrientationLayout.h"

namespace zorbin {

namespace {

using B = MenuBuilder;
using P = OrientationLayout::Placement;

constexpr Color kField{0.30f, 0.33f, 0.46f, 1.0f};
constexpr Color kAction{0.20f, 0.72f, 0.46f, 1.0f};
// The settings screen's, which this one is opened from.
constexpr Color kBackgroundColor{0.05f, 0.06f, 0.11f, 1.0f};

// Everything is placed about the screen's centre, so the block sits in the middle of a screen
// of any shape. Landscape: a row per action (name, key, pad). Upright: the name above its two
// buttons, which no longer fit beside it.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kButtonSize{360.0f, 70.0f};
constexpr glm::vec2 kUprightButtonSize{330.0f, 70.0f};
// With buttons 330 wide the inner edges lie 172 - 165 = 7 from the middle, a gap of 14, and the
// outer edges at 337.
constexpr float kUprightColumn = 172.0f;  // the buttons' centres either side of the middle

// Row 0 is at 170 and row 3 at -100. A step of 90 leaves 20 between buttons 70 tall.
float LandscapeRowY(int row) { return 170.0f - 90.0f * static_cast<float>(row); }
// The height of the name; its buttons are centred 60 lower. Row 0 has its name at 250, covering
// 228 to 272, and its buttons at 190, covering 155 to 225. The next name starts below them, at
// 122.
float UprightRowY(int row) { return 250.0f - 150.0f * static_cast<float>(row); }

// A card button with a centred label; returns the label.
Text& FieldButton(GameObject& parent, OrientationLayout& layout, const char* name, const P& landscape,
                  const P& portrait, Color color, const std::string& label, Button*& button) {
    // Hands the Button back through the reference parameter, so that the caller can attach its
    // click, and the label as the result.
    GameObject& go = B::Child(parent, name);
    layout.Add(B::Place(go, landscape.anchor, landscape.pivot, landscape.position, landscape.size), landscape,
               portrait);
    B::Panel(go, color);
    button = &B::TintedButton(go, color);
    GameObject& text = B::Child(go, "Label");
    RectTransform::Of(text).Stretch();
    return B::Line(text, label, 26, TextAnchor::MiddleCenter);
}

// Anchor and pivot are both the centre, so the position is the offset from the screen's centre to
// the element's own.
P Centred(glm::vec2 position, glm::vec2 size) { return P{kCentre, kCentre, position, size}; }

}  // namespace

void ControlsScene::Build(Scene&) {
    ControlBindings::Apply();
    GameObject& root = GameObject::Create("ControlsMenu");
    GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
    B::MenuCanvas(root);
    GameObject& background = B::Child(root, "Background");
    RectTransform::Of(background).Stretch();
    background.AddComponent<Image>().SetColor(kBackgroundColor);
    // An event system that is already there is reused; a second one is not created beside it.
    EventSystem* events = EventSystem::Current();
    if (!events) events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();

    auto& menu = root.AddComponent<ControlsMenuManager>();
    menu._eventSystem = Handle<EventSystem>(events);
    auto& layout = root.AddComponent<OrientationLayout>();
    // The same step as in FieldButton, for elements that are not buttons: place for landscape,
    // then register both placements.
    const auto place = [&layout](GameObject& go, const P& landscape, const P& portrait) {
        layout.Add(B::Place(go, landscape.anchor, landscape.pivot, landscape.position, landscape.size), landscape,
                   portrait);
    };

    GameObject& title = B::Child(root, "Title");
    // The heights are stacked by hand. In landscape the title covers 260 to 330, the prompt 220 to
    // 260, and the first row starts at 205.
    place(title, Centred({0.0f, 295.0f}, {800.0f, 70.0f}), Centred({0.0f, 420.0f}, {680.0f, 70.0f}));
    B::Line(title, LocalizationManager::LocalizedString("ControlsTitle").c_str(), 48, TextAnchor::MiddleCenter);
    GameObject& prompt = B::Child(root, "Prompt");
    place(prompt, Centred({0.0f, 240.0f}, {1000.0f, 40.0f}), Centred({0.0f, 355.0f}, {680.0f, 40.0f}));
    menu._prompt = &B::Line(prompt, LocalizationManager::LocalizedString("ControlsPrompt").c_str(), 24, TextAnchor::MiddleCenter,
                             Color(1.0f, 1.0f, 1.0f, 0.8f));

    Button* first = nullptr;
    for (int row = 0; row < ControlsMenuManager::kRows; ++row) {
        const float y = LandscapeRowY(row);
        const float uy = UprightRowY(row);
        // The rows follow the order of the enumerators, so reordering those reorders the screen.
        const auto action = static_cast<ControlBindings::ActionEnum>(row);
        GameObject& label = B::Child(root, "Action");
        // The pivot is on the right edge, so the name ends at -280 however wide its box is. The
        // key button covers -260 to 100 and the pad button 140 to 500.
        const P landscapeLabel{kCentre, {1.0f, 0.5f}, {-280.0f, y}, {240.0f, 70.0f}};
        const P uprightLabel = Centred({0.0f, uy}, {640.0f, 44.0f});
        place(label, landscapeLabel, uprightLabel);
        Text& name = B::Line(label, LocalizationManager::LocalizedString("ControlsAction", ControlBindings::ActionName(action)).c_str(), 30, TextAnchor::MiddleRight);
        // The name sits against its buttons in landscape and is centred above them when upright,
        // so its alignment has to change with the placement.
        layout.AddAlignment(name, TextAnchor::MiddleRight, TextAnchor::MiddleCenter);
        Button* key = nullptr;
        Button* pad = nullptr;
        // The button's label is created empty and its address handed to the menu under the row's
        // index.
        menu._keyTexts[static_cast<size_t>(row)] =
            &FieldButton(root, layout, "Key", Centred({-80.0f, y}, kButtonSize),
                         Centred({-kUprightColumn, uy - 60.0f}, kUprightButtonSize), kField, "", key);
        menu._padTexts[static_cast<size_t>(row)] =
            &FieldButton(root, layout, "Pad", Centred({320.0f, y}, kButtonSize),
                         Centred({kUprightColumn, uy - 60.0f}, kUprightButtonSize), kField, "", pad);
        // The row is captured by value, as the loop variable changes and ends before any click.
        // The returned subscription is kept in the menu's list.
        menu._clicks.push_back(key->onClick.Add(menu, [&menu, row] { menu.KeyButtonPressed(row); }));
        menu._clicks.push_back(pad->onClick.Add(menu, [&menu, row] { menu.PadButtonPressed(row); }));
        if (!first) first = key;
    }
    Button* restore = nullptr;
    Button* back = nullptr;
    // Upright, the footer uses the same two columns as the key and pad buttons, at -410, below the
    // last row.
    FieldButton(root, layout, "RestoreDefaults", Centred({-200.0f, -240.0f}, kButtonSize),
                Centred({-kUprightColumn, -410.0f}, kUprightButtonSize), kAction,
                LocalizationManager::LocalizedString("ControlsRestoreDefaults").c_str(), restore);
    FieldButton(root, layout, "Back", Centred({200.0f, -240.0f}, kButtonSize),
                Centred({kUprightColumn, -410.0f}, kUprightButtonSize), kField,
                LocalizationManager::LocalizedString("ButtonBack").c_str(), back);
    menu._clicks.push_back(restore->onClick.Add(menu, [&menu] { menu.RestoreDefaultsButtonPressed(); }));
    menu._clicks.push_back(back->onClick.Add(menu, [&menu] { menu.BackButtonPressed(); }));
    // Keys and pads start on the first field.
    if (first) events->SetSelectedGameObject(&first->GetGameObject());
}

}  // namespace zorbin
