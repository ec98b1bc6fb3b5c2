/*
 * Builds the level selection's object tree under the given root and hands its parts to the
 * LevelSelectionManager it adds there. BuildScreen makes the canvas, animator and background, then
 * the scroll view with its strip, the bars, the alerts and the fader; the manager comes last
 * because its references need all of these to exist. No level panels are made here: the manager
 * receives the strip and the panel prefab instead. RoundButton makes the circular buttons of the
 * bars, and Bind ties each one's click to a manager method.
 */
#include "game/ui/menus/LevelSelectionPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/ui/hud/HUDPrefabs.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/LevelPanelPrefabs.h"
#include "game/ui/menus/LevelSelectionManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/menus/LevelSelectionTexts.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/MenuWidgets.h"
#include "game/ui/menus/ScrollController.h"
#include "game/ui/menus/ScrollPagination.h"
#include "game/ui/menus/SimpleAlertController.h"

namespace zorbin {

namespace {

using B = MenuBuilder;

constexpr Color kBackgroundColor{0.05f, 0.06f, 0.11f, 1.0f};
constexpr Color kButtonColor{0.26f, 0.29f, 0.45f, 1.0f};
constexpr float kBarMargin = 20.0f;

// The icon is inset by 24% of the size on each side: at size 84 the inset is 20.16, which leaves
// 43.68 for the icon. The circle's Image is added here because TintedButton adds no graphic of its
// own.
Button& RoundButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, float size,
                    const char* icon) {
    GameObject& go = B::Child(parent, name);
    B::Place(go, anchor, pivot, pos, {size, size});
    go.AddComponent<Image>().SetSprite(InterfaceAtlas::Get("Circle"));
    Button& button = B::TintedButton(go, kButtonColor);
    GameObject& iconGo = B::Child(go, "Icon");
    RectTransform::Of(iconGo).Stretch({size * 0.24f, size * 0.24f}, {-size * 0.24f, -size * 0.24f});
    B::Icon(iconGo, icon);
    return button;
}

// An empty handle binds nothing. The lambda keeps a raw pointer to the manager, so the
// subscription is stored in the manager itself; kept elsewhere, it could outlive the object it
// calls.
void Bind(Button& button, const Handle<LevelSelectionManager>& manager, void (LevelSelectionManager::*press)()) {
    LevelSelectionManager* m = manager.Get();
    if (!m) return;
    m->_buttonSubscriptions.push_back(button.onClick.Add(*m, [m, press] { (m->*press)(); }));
}

}  // namespace

LevelSelectionManager& LevelSelectionPrefabs::BuildScreen(GameObject& root, GameObject& eventSystem) {
    // Comes before the Prefab::Find below, which looks the level panel up by name.
    LevelPanelPrefabs::Register();
    auto& canvas = root.AddComponent<Canvas>();
    // Expand never lets the canvas get smaller than the reference on either axis: a 1280 x 720
    // window has scale 1 and measures 1280 x 720 units, a 1080 x 1920 window has scale 1.5 and
    // measures 720 x 1280 units.
    canvas.SetReferenceResolution({kReferenceSize, kReferenceSize});
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    RectTransform::Of(root).Stretch();
    Animator& animator = root.AddComponent<Animator>();
    // The manager runs on real time, so the animator has to ignore the time scale too, or the two
    // would fall out of step whenever it isn't 1.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("LevelSelection");

    GameObject& background = B::Child(root, "Background");
    RectTransform::Of(background).Stretch();
    background.AddComponent<Image>().SetColor(kBackgroundColor);

    GameObject& content = B::Child(root, "Content");
    RectTransform::Of(content).Stretch();

    // The strip spans the whole width, so the neighbours show beside the panel in focus.
    GameObject& view = B::Child(content, "Scroll");
    RectTransform& viewRect = RectTransform::Of(view);
    viewRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    viewRect.SetSizeDelta({0.0f, LevelPanelPrefabs::kPanelHeight});
    viewRect.SetAnchoredPosition({0.0f, -25.0f});
    view.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));  // takes the drags between panels
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.scrollSensitivity = 0.0f;  // the screen turns pages with the wheel
    GameObject& strip = B::Child(view, "Strip");
    RectTransform& stripRect = RectTransform::Of(strip);
    // Anchored and pivoted at the view's left edge, at the view's full height. The width starts at
    // 0, and widening the strip extends it to the right while its left end stays put.
    stripRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    stripRect.SetPivot({0.0f, 0.5f});
    stripRect.SetSizeDelta({0.0f, 0.0f});
    scroll.SetContent(&stripRect);
    auto& controller = view.AddComponent<ScrollController>(&scroll);
    auto& pagination = view.AddComponent<ScrollPagination>();

    GameObject& title = B::Child(content, "Title");
    B::Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kBarMargin}, {260.0f, 90.0f});
    GameObject& worldGo = B::Child(title, "World");
    B::Place(worldGo, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {260.0f, 44.0f});
    Text& worldText = B::Line(worldGo, "", 34, TextAnchor::MiddleCenter);
    GameObject& nameGo = B::Child(title, "WorldName");
    B::Place(nameGo, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {260.0f, 32.0f});
    Text& worldNameText = B::Line(nameGo, "", 22, TextAnchor::MiddleCenter, Color(0.78f, 0.81f, 0.92f, 1.0f));

    Button& back = RoundButton(content, "BackButton", {0.0f, 1.0f}, {0.0f, 1.0f}, {kBarMargin, -kBarMargin}, 84.0f,
                               "ArrowLeft");
    GameObject& countGo = B::Child(content, "ZorbinCount");
    ZorbinCountController& count = HUDPrefabs::BuildZorbinCount(countGo);
    B::Place(countGo, {1.0f, 1.0f}, {1.0f, 1.0f}, {-kBarMargin, -kBarMargin - 2.0f}, {200.0f, 80.0f});

    // Each arrow spans 76 to 144 units from the centre and the page text between them reaches 70,
    // which leaves a gap of 6 on either side.
    Button& left = RoundButton(content, "LeftButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {-110.0f, 16.0f}, 68.0f, "ArrowLeft");
    Button& right = RoundButton(content, "RightButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {110.0f, 16.0f}, 68.0f, "ArrowRight");
    GameObject& pageGo = B::Child(content, "PageText");
    B::Place(pageGo, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 16.0f}, {140.0f, 68.0f});
    Text& pageText = B::Line(pageGo, "", 28, TextAnchor::MiddleCenter, Color(0.78f, 0.81f, 0.92f, 1.0f));
    Button& leaderboards = RoundButton(content, "LeaderboardButton", {1.0f, 0.0f}, {1.0f, 0.0f}, {-kBarMargin, 16.0f},
                                       68.0f, "Star");

    using Texts = LevelSelectionTexts;
    // The alert texts are looked up once, here, while the screen is built.
    GameObject& countAlertGo = B::Child(root, "ZorbinsCountAlert");
    SimpleAlertController& countAlert = MenuWidgets::BuildSimpleAlert(countAlertGo, LocalizationManager::LocalizedString(Texts::kZorbinsCountAlert));
    GameObject& needAlertGo = B::Child(root, "NeedZorbinsToUnlockAlert");
    SimpleAlertController& needAlert = MenuWidgets::BuildSimpleAlert(needAlertGo, LocalizationManager::LocalizedString(Texts::kNeedZorbinsToUnlockAlert));
    GameObject& simpleAlertGo = B::Child(root, "SimpleUnlockAlert");
    SimpleAlertController& simpleAlert = MenuWidgets::BuildSimpleAlert(simpleAlertGo, LocalizationManager::LocalizedString(Texts::kSimpleUnlockAlert));

    // Covers the whole screen but starts fully transparent and ignores raycasts, so clicks and
    // drags still reach what lies under it.
    GameObject& fader = B::Child(root, "Fader");
    RectTransform::Of(fader).Stretch();
    auto& faderImage = fader.AddComponent<Image>();
    faderImage.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    faderImage.SetRaycastTarget(false);

    auto& manager = root.AddComponent<LevelSelectionManager>();
    manager._container = &stripRect;
    manager._levelPanelPrefab = Prefab::Find(LevelPanelPrefabs::kLevelPanel);
    manager._animator = &animator;
    manager._eventSystem = &eventSystem;
    manager._scrollController = &controller;
    manager._scrollPagination = &pagination;
    manager._zorbinCountController = &count;
    manager._zorbinsCountAlert = &countAlert;
    manager._needZorbinsToUnlockAlert = &needAlert;
    manager._simpleUnlockAlert = &simpleAlert;
    manager._worldText = &worldText;
    manager._worldNameText = &worldNameText;
    manager._pageText = &pageText;
    const Handle<LevelSelectionManager> handle(&manager);
    Bind(back, handle, &LevelSelectionManager::BackButtonPressed);
    Bind(left, handle, &LevelSelectionManager::LeftButtonPressed);
    Bind(right, handle, &LevelSelectionManager::RightButtonPressed);
    Bind(leaderboards, handle, &LevelSelectionManager::GameCenterButtonPressed);
    // The root carries the manager, which handles the move, submit and cancel events, so keys and
    // pad start from it and not from one of the buttons. Skipped if the object has no EventSystem.
    if (auto* es = eventSystem.GetComponent<EventSystem>()) es->SetFirstSelectedGameObject(&root);
    return manager;
}

}  // namespace zorbin
