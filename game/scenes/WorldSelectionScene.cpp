/*
 * Builds the world selection screen as a tree of objects and wires it to a WorldSelectionManager,
 * which receives the presses. Build makes the canvas and a content node, whose OrientationLayout
 * holds a landscape and a portrait placement for the title, back button, counter and panels. For
 * each world that GameDataManager reports, it builds a panel, places it and hands its button and
 * subscription to the manager. The alert is built last, next to the content rather than inside it.
 * The helpers keep no state of their own and work on the objects passed to them.
 */
#include "game/localization/LocalizationManager.h"
#include "game/scenes/WorldSelectionScene.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/audio/GameAudioAssets.h"
#include "game/data/GameDataManager.h"
#include "game/ui/hud/HUDPrefabs.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/IntToRoman.h"
#include "game/ui/menus/LevelSelectionTexts.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/MenuWidgets.h"
#include "game/ui/menus/OrientationLayout.h"
#include "game/ui/menus/SimpleAlertController.h"
#include "game/ui/menus/WorldLock.h"
#include "game/ui/menus/WorldPanel.h"
#include "game/ui/menus/WorldSelectionManager.h"

namespace zorbin {

namespace {

using MB = MenuBuilder;
using P = OrientationLayout::Placement;

// The texts this screen shows, in one place until the string tables replace them.
namespace Texts {
// String-table keys.
constexpr const char* kTitle = "WorldSelectionTitle";
constexpr const char* kLevels = "WorldSelectionLevels";
constexpr const char* kZorbins = "WorldSelectionZorbins";
constexpr const char* kOk = "ButtonOK";
constexpr const char* kZorbinsAlert = "WorldSelectionZorbinsAlert";
}  // namespace Texts

// Backgrounds for the panel images, taken by world index and reused from the start when there are
// more worlds than colours.
constexpr Color kWorldColors[] = {
    {0.34f, 0.66f, 0.36f, 1.0f}, {0.22f, 0.50f, 0.84f, 1.0f}, {0.62f, 0.40f, 0.82f, 1.0f}, {0.88f, 0.52f, 0.22f, 1.0f}};

std::string Numeral(int worldNum) {
    // Worlds are numbered from I; a number past the numerals' range keeps its digits.
    return worldNum + 1 < 4000 ? IntToRoman::Roman(worldNum + 1) : std::to_string(worldNum + 1);
}

// Walks all levels of world w and adds up the current player's records, so the text is a snapshot
// from the moment the screen is built. The second total allows three objectives per level: 10
// levels with 4 finished and 9 objectives completed read 4 / 10 and 9 / 30.
std::string ProgressText(GameDataManager& data, int w) {
    const int levels = data.WorldStaticData(w).NumberOfLevels();
    int finished = 0, objectives = 0;
    for (int l = 0; l < levels; ++l) {
        const LevelDynamicData record = data.LevelDynamicDataForCurrentPlayer(w, l);
        finished += record.IsFinished() ? 1 : 0;
        objectives += record.NumberOfCompletedObjectives();
    }
    return std::string(LocalizationManager::LocalizedString(Texts::kLevels)) + std::to_string(finished) + " / " + std::to_string(levels) + "    " +
           LocalizationManager::LocalizedString(Texts::kZorbins) + std::to_string(objectives) + " / " + std::to_string(levels * 3);
}

// Builds from the outside in: the frame with the button, the body, then the image, name and
// progress inside it. The frame gets no position or size here, so the caller has to place the
// returned panel; buttonOut hands back the button for the caller to subscribe to.
WorldPanel& BuildPanel(GameObject& parent, GameDataManager& data, int w, Button*& buttonOut) {
    // The panel's frame carries the button's tint: a faint rim, the focus colour when held.
    GameObject& go = MB::Child(parent, "WorldPanel");
    MB::Panel(go, Color(1, 1, 1, 1));
    auto& button = go.AddComponent<Button>();
    MB::Tint(button, Color(1, 1, 1, 0.10f));
    // Read back after Tint, so that only the highlight colour differs from the block Tint has set.
    ColorBlock colors = button.Colors();
    colors.highlightedColor = Color(1, 1, 1, 0.35f);
    button.SetColors(colors);
    go.AddComponent<ButtonClickSoundEffect>();
    buttonOut = &button;
    GameObject& body = MB::Child(go, "Body");
    RectTransform::Of(body).Stretch({6, 6}, {-6, -6});
    // The body covers the frame except for a 6 unit rim. It is no raycast target, so a press on it
    // goes to the frame, which carries the button; the image below is set the same way.
    MB::Panel(body, Color(MB::kPanel.r, MB::kPanel.g, MB::kPanel.b, 1.0f)).SetRaycastTarget(false);

    GameObject& image = MB::Child(body, "Image");
    // The 112 units left free at the bottom hold the two lines of text: progress from 16 to 52 and
    // the name from 52 to 102.
    RectTransform::Of(image).Stretch({18, 112}, {-18, -18});
    constexpr int kColors = static_cast<int>(sizeof kWorldColors / sizeof kWorldColors[0]);
    // With four colours, world index 4 gets the first one again.
    MB::Panel(image, kWorldColors[w % kColors]).SetRaycastTarget(false);
    GameObject& numeral = MB::Child(image, "Numeral");
    RectTransform::Of(numeral).Stretch();
    MB::Label(numeral, Numeral(w), 130, TextAnchor::MiddleCenter);

    GameObject& name = MB::Child(body, "Name");
    MB::Place(name, {0.5f, 0}, {0.5f, 0}, {0, 52}, {520, 50});
    RectTransform::Of(name).SetAnchors({0, 0}, {1, 0});
    // With the anchors on both sides, the width is relative to the body and replaces the 520 given
    // above. A panel 400 wide has a body of 388 and so a name line of 364.
    RectTransform::Of(name).SetSizeDelta({-24, 50});
    MB::Label(name, LocalizationManager::LocalizedString(LevelSelectionTexts::kWorldName, std::to_string(w)), 32,
              TextAnchor::MiddleCenter);
    GameObject& progress = MB::Child(body, "Progress");
    MB::Place(progress, {0.5f, 0}, {0.5f, 0}, {0, 16}, {520, 36});
    RectTransform::Of(progress).SetAnchors({0, 0}, {1, 0});
    RectTransform::Of(progress).SetSizeDelta({-24, 36});
    MB::Label(progress, ProgressText(data, w), 22, TextAnchor::MiddleCenter, MB::kSoftText);

    // No lock is created here; the panel only receives the prefab's name and the transform of the
    // image.
    auto& panel = go.AddComponent<WorldPanel>();
    panel._worldLockPrefab = WorldLock::kPrefabName;
    panel._imageTransform = &image.GetTransform();
    return panel;
}

// A row of `count` panels on landscape screens, a column on portrait ones.
void PlacePanel(OrientationLayout& layout, RectTransform& panel, int i, int count) {
    // Panels shrink to share 1180 units of width or 960 of height, gaps included, but stop growing
    // at 400 and 340. Four panels in a row are (1180 - 132) / 4 = 262 wide, with centres 306 apart
    // from -459 to 459; two would get 568 each and are held at 400, at -222 and 222.
    constexpr float kGap = 44.0f;
    const float n = static_cast<float>(count);
    const float rowWidth = std::min(400.0f, (1180.0f - kGap * (n - 1)) / n);
    const float columnHeight = std::min(340.0f, (960.0f - kGap * (n - 1)) / n);
    const float x = (static_cast<float>(i) - (n - 1) * 0.5f) * (rowWidth + kGap);
    // Counts downwards, since y grows upwards: the first world is at the top of the column.
    const float y = ((n - 1) * 0.5f - static_cast<float>(i)) * (columnHeight + kGap);
    // The row's panels are square, because rowWidth never exceeds 400. In the column x stays 0 and
    // the width is fixed, so only the height depends on the count.
    layout.Add(panel, P{{0.5f, 0.5f}, {0.5f, 0.5f}, {x, -30}, {rowWidth, std::min(rowWidth, 420.0f)}},
               P{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y - 40}, {580, columnHeight}});
}

// The shared alert in this screen's look: a rounded dark panel and a captioned button that
// shows the focus.
void StyleAlert(GameObject& alert) {
    // Parts are found by their path under the alert, so this has to run after the alert is built.
    // A part that is absent is skipped, but one that is found must carry the Image, Text or Button
    // used here.
    if (Transform* panel = alert.GetTransform().Find("Panel")) {
        Image* image = panel->GetGameObject().GetComponent<Image>();
        image->SetSprite(InterfaceAtlas::Get("RoundedRect"));
        image->SetType(Image::Type::Sliced);
        image->SetColor(Color(MB::kPanel.r, MB::kPanel.g, MB::kPanel.b, 1.0f));
    }
    if (Transform* message = alert.GetTransform().Find("Panel/Message"))
        message->GetGameObject().GetComponent<Text>()->SetColor(MB::kSoftText);
    if (Transform* ok = alert.GetTransform().Find("Panel/OkButton")) {
        GameObject& button = ok->GetGameObject();
        Image* image = button.GetComponent<Image>();
        image->SetSprite(InterfaceAtlas::Get("RoundedRect"));
        image->SetType(Image::Type::Sliced);
        image->SetColor(Color(1, 1, 1, 1));
        MB::Tint(*button.GetComponent<Button>(), MB::kPrimary);
        button.AddComponent<ButtonClickSoundEffect>();
        // The caption is a new child stretched over the button, so it follows the button's size.
        GameObject& caption = MB::Child(button, "Caption");
        RectTransform::Of(caption).Stretch();
        MB::Label(caption, LocalizationManager::LocalizedString(Texts::kOk), 34, TextAnchor::MiddleCenter);
    }
}

}  // namespace

void WorldSelectionScene::Build(Scene&) {
    // Comes before the panels, which refer to the lock by its prefab name.
    WorldLock::Register();
    GameObject& events = GameObject::Create("EventSystem");
    EventSystem& eventSystem = events.AddComponent<EventSystem>();

    GameObject& root = GameObject::Create("WorldSelection");
    GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
    MB::MenuCanvas(root);
    GameObject& backdrop = MB::Child(root, "Backdrop");
    RectTransform::Of(backdrop).Stretch();
    backdrop.AddComponent<Image>().SetColor(MB::kBackground);

    // Holds everything but the backdrop and the alert, so its CanvasGroup can act on the screen's
    // controls without touching the alert.
    GameObject& content = MB::Child(root, "Content");
    RectTransform::Of(content).Stretch();
    content.AddComponent<CanvasGroup>();
    auto& layout = content.AddComponent<OrientationLayout>();

    GameObject& title = MB::Child(content, "Title");
    MB::Label(title, LocalizationManager::LocalizedString(Texts::kTitle), 64, TextAnchor::MiddleCenter);
    layout.Add(RectTransform::Of(title), P{{0.5f, 1}, {0.5f, 1}, {0, -34}, {600, 90}},
               P{{0.5f, 1}, {0.5f, 1}, {0, -130}, {600, 90}});

    Button& back = MB::RoundButton(content, "BackButton", "ArrowLeft", 84, MB::kSecondary);
    layout.Add(RectTransform::Of(back.GetGameObject()), P{{0, 1}, {0, 1}, {32, -36}, {84, 84}},
               P{{0, 1}, {0, 1}, {32, -36}, {84, 84}});

    GameObject& counterGo = MB::Child(content, "ZorbinCount");
    ZorbinCountController& counter = HUDPrefabs::BuildZorbinCount(counterGo);
    layout.Add(RectTransform::Of(counterGo), P{{1, 1}, {1, 1}, {-32, -38}, {200, 80}},
               P{{1, 1}, {1, 1}, {-32, -38}, {200, 80}});

    auto& animator = root.AddComponent<Animator>();
    // Keeps the screen's animations independent of the game's time scale.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("WorldSelection");
    auto& manager = root.AddComponent<WorldSelectionManager>();
    manager._animator = &animator;
    manager._eventSystem = &eventSystem;
    manager._zorbinCountController = &counter;

    // Without a GameDataManager the screen has no panels, but the back button and the alert still
    // work on the same manager.
    if (GameDataManager* data = GameDataManager::Instance()) {
        const int count = data->NumberOfWorlds();
        for (int w = 0; w < count; ++w) {
            Button* button = nullptr;
            WorldPanel& panel = BuildPanel(content, *data, w, button);
            PlacePanel(layout, RectTransform::Of(panel.GetGameObject()), w, count);
            // Panels and buttons are appended together in world order, so index w means the same
            // world in both lists.
            manager._worldPanels.emplace_back(&panel);
            manager._worldButtons.emplace_back(button);
            // w is captured by value, as the loop variable is gone by the time of a press. The
            // manager holds the subscription together with the others.
            manager._buttonSubscriptions.push_back(
                button->onClick.Add(manager, [&manager, w] { manager.WorldButtonPressed(w); }));
        }
    }
    manager._buttonSubscriptions.push_back(back.onClick.Add(manager, [&manager] { manager.BackButtonPressed(); }));

    // Created after the content under the same root, so the alert is drawn above it.
    GameObject& alertGo = MB::Child(root, "ZorbinsCountAlert");
    manager._zorbinsCountAlert = &MenuWidgets::BuildSimpleAlert(alertGo, LocalizationManager::LocalizedString(Texts::kZorbinsAlert));
    StyleAlert(alertGo);
    // The manager needs the button itself as well as the alert; if the path is not found, the
    // field is left as it was.
    if (Transform* ok = alertGo.GetTransform().Find("Panel/OkButton"))
        manager._zorbinsCountAlertButton = ok->GetGameObject().GetComponent<Button>();
}

}  // namespace zorbin
