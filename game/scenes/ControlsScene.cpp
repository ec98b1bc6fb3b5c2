#include "game/localization/LocalizationManager.h"
#include "game/scenes/ControlsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameAudioAssets.h"
#include "game/data/ControlBindings.h"
#include "game/ui/menus/ControlsMenuManager.h"
#include "game/ui/menus/MenuBuilder.h"

namespace zorbin {

namespace {

using B = MenuBuilder;

constexpr Color kField{0.30f, 0.33f, 0.46f, 1.0f};
constexpr Color kAction{0.20f, 0.72f, 0.46f, 1.0f};

// A card button with a centred label; returns the label.
Text& FieldButton(GameObject& parent, const char* name, glm::vec2 pos, glm::vec2 size, Color color,
                  const std::string& label, Button*& button) {
    GameObject& go = B::Child(parent, name);
    B::Place(go, {0.5f, 1.0f}, {0.5f, 0.5f}, pos, size);
    B::Panel(go, color);
    button = &B::TintedButton(go, color);
    GameObject& text = B::Child(go, "Label");
    RectTransform::Of(text).Stretch();
    return B::Line(text, label, 26, TextAnchor::MiddleCenter);
}

}  // namespace

void ControlsScene::Build(Scene&) {
    ControlBindings::Apply();
    GameObject& root = GameObject::Create("ControlsMenu");
    GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
    root.AddComponent<Canvas>().SetReferenceResolution({1280.0f, 720.0f});
    RectTransform::Of(root).Stretch();
    EventSystem* events = EventSystem::Current();
    if (!events) events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();

    auto& menu = root.AddComponent<ControlsMenuManager>();
    menu._eventSystem = Handle<EventSystem>(events);

    GameObject& title = B::Child(root, "Title");
    B::Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {800.0f, 70.0f});
    B::Line(title, LocalizationManager::LocalizedString("ControlsTitle").c_str(), 48, TextAnchor::MiddleCenter);
    GameObject& prompt = B::Child(root, "Prompt");
    B::Place(prompt, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -100.0f}, {1000.0f, 40.0f});
    menu._prompt = &B::Line(prompt, LocalizationManager::LocalizedString("ControlsPrompt").c_str(), 24, TextAnchor::MiddleCenter,
                             Color(1.0f, 1.0f, 1.0f, 0.8f));

    Button* first = nullptr;
    for (int row = 0; row < ControlsMenuManager::kRows; ++row) {
        const float y = -190.0f - 90.0f * static_cast<float>(row);
        const auto action = static_cast<ControlBindings::ActionEnum>(row);
        GameObject& label = B::Child(root, "Action");
        B::Place(label, {0.5f, 1.0f}, {0.5f, 0.5f}, {-400.0f, y}, {240.0f, 70.0f});
        B::Line(label, LocalizationManager::LocalizedString("ControlsAction", ControlBindings::ActionName(action)).c_str(), 30, TextAnchor::MiddleRight);
        Button* key = nullptr;
        Button* pad = nullptr;
        menu._keyTexts[static_cast<size_t>(row)] = &FieldButton(root, "Key", {-80.0f, y}, {360.0f, 70.0f}, kField, "", key);
        menu._padTexts[static_cast<size_t>(row)] = &FieldButton(root, "Pad", {320.0f, y}, {360.0f, 70.0f}, kField, "", pad);
        menu._clicks.push_back(key->onClick.Add(menu, [&menu, row] { menu.KeyButtonPressed(row); }));
        menu._clicks.push_back(pad->onClick.Add(menu, [&menu, row] { menu.PadButtonPressed(row); }));
        if (!first) first = key;
    }
    Button* restore = nullptr;
    Button* back = nullptr;
    FieldButton(root, "RestoreDefaults", {-200.0f, -600.0f}, {360.0f, 70.0f}, kAction, LocalizationManager::LocalizedString("ControlsRestoreDefaults").c_str(), restore);
    FieldButton(root, "Back", {200.0f, -600.0f}, {360.0f, 70.0f}, kField, LocalizationManager::LocalizedString("ButtonBack").c_str(), back);
    menu._clicks.push_back(restore->onClick.Add(menu, [&menu] { menu.RestoreDefaultsButtonPressed(); }));
    menu._clicks.push_back(back->onClick.Add(menu, [&menu] { menu.BackButtonPressed(); }));
    // Keys and pads start on the first field.
    if (first) events->SetSelectedGameObject(&first->GetGameObject());
}

}  // namespace zorbin
