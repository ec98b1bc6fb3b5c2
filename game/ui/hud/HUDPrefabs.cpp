/*
 * Builds the in-level interface in code: small helpers create rectangles, icons, labels and
 * buttons, and the public builders put them together under a root object the caller supplies. Each
 * builder makes its visuals first and then adds the component that drives them, storing pointers
 * to the pieces it needs. The pause menu and the bonus label are registered as named templates,
 * while the other widgets are built directly and return their controller or image. Texts are
 * looked up once, during building. Button clicks become subscriptions stored on the controller
 * they call.
 */
#include "game/ui/hud/HUDPrefabs.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/effects/StartEffect.h"
#include "game/gameplay/OnButtonDown.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/hud/BonusIndicator.h"
#include "game/ui/hud/BonusIndicatorManager.h"
#include "game/ui/hud/PauseMenuManager.h"
#include "game/ui/hud/PauseObjective.h"
#include "game/ui/hud/ZorbinCountController.h"
#include "game/ui/menus/MenuCanvasScaler.h"

namespace zorbin {

namespace {

// The string-table keys of the texts these screens show.
namespace Texts {
constexpr const char* kPaused = "PauseTitle";
// Indexed by the row number given to ObjectiveRow, so the order here must stay coins, crystals, no
// switch, as in BuildPauseMenu.
constexpr const char* kObjectives[3] = {"PauseObjectiveCoins", "PauseObjectiveCrystals", "PauseObjectiveNoSwitch"};
constexpr const char* kHome = "ButtonHome";
constexpr const char* kContinue = "ButtonContinue";
constexpr const char* kRestart = "ButtonRestart";
constexpr const char* kBonus = "HUDBonus";
}  // namespace Texts

const std::string& Tr(const char* key) { return LocalizationManager::LocalizedString(key); }

constexpr Color kPanelColor{0.09f, 0.09f, 0.15f, 0.97f};
constexpr Color kRowColor{1.0f, 1.0f, 1.0f, 0.07f};
constexpr Color kSoftText{0.80f, 0.83f, 0.93f, 1.0f};
constexpr Color kFocusColor{1.0f, 0.76f, 0.22f, 1.0f};

GameObject& UIChild(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform::Of(go);
    return go;
}

// Both anchors are the same point, so the size delta is the real size and the position is the
// offset from that anchor to the pivot. The pause title, with anchor and pivot at top centre and y
// at -22, has its top edge 22 units below the panel's top.
RectTransform& Place(GameObject& go, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    RectTransform& r = RectTransform::Of(go);
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

// Raycasts are off so that an icon lying on a button does not take the click meant for the button.
Image& Icon(GameObject& go, const char* sprite, Color color = ArtPalette::kWhite) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get(sprite));
    image.SetPreserveAspect(true);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Both overflow modes let a long translation run past its rectangle instead of being wrapped or
// cut, so the sizes given to Place only position the text.
Text& Label(GameObject& go, const std::string& text, int size, TextAnchor alignment, Color color = ArtPalette::kWhite) {
    auto& t = go.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(alignment);
    t.SetColor(color);
    t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    t.SetRaycastTarget(false);
    return t;
}

// Slicing keeps the rounded corners the same size at any panel size. The raycast setting is left
// to the caller: ObjectiveRow turns it off, the count widget keeps it for its button.
Image& Panel(GameObject& go, Color color) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    image.SetType(Image::Type::Sliced);
    image.SetColor(color);
    return image;
}

// Alpha is kept and nothing is clamped, so a factor above 1 needs a colour with headroom. The
// continue green of 0.72 at 1.12 gives 0.8064.
Color Scaled(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// A round button tinted by its state; the focus colour shows which one the keyboard holds.
Button& RoundButton(GameObject& parent, const char* name, float x, float diameter, Color color, const char* icon,
                    const std::string& caption) {
    GameObject& go = UIChild(parent, name);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 16.0f}, {diameter, diameter});
    // The disc gets no colour of its own here; its tint comes from the button's colour block
    // below.
    auto& disc = go.AddComponent<Image>();
    disc.SetSprite(InterfaceAtlas::Get("Circle"));
    auto& button = go.AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = color;
    colors.highlightedColor = Scaled(color, 1.12f);
    colors.pressedColor = Scaled(color, 0.75f);
    colors.selectedColor = kFocusColor;
    button.SetColors(colors);
    go.AddComponent<ButtonClickSoundEffect>();
    GameObject& iconGo = UIChild(go, "Icon");
    // The icon is inset by 24% of the diameter on each side, so it grows with the button: a 128
    // unit disc leaves 66.56 units for it, a 104 unit disc 54.08.
    RectTransform::Of(iconGo).Stretch({diameter * 0.24f, diameter * 0.24f}, {-diameter * 0.24f, -diameter * 0.24f});
    Icon(iconGo, icon);
    // Captions share one line below the row whatever the button's size.
    GameObject& captionGo = UIChild(go, "Caption");
    // The anchor is the button's centre, not its bottom edge. Button centres all lie 16 above the
    // row's centre, so every caption starts at 16 - 58 = -42 from there, for large and small discs
    // alike.
    Place(captionGo, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.0f, -58.0f}, {200.0f, 34.0f});
    Label(captionGo, caption, 24, TextAnchor::UpperCenter, kSoftText);
    return button;
}

// The index picks the object name, the text key and the vertical slot together, so it must be 0, 1
// or 2.
PauseObjective& ObjectiveRow(GameObject& parent, int i, const char* sprite) {
    static constexpr const char* kNames[3] = {"Objective0", "Objective1", "Objective2"};
    GameObject& go = UIChild(parent, kNames[i]);
    // Rows are 66 high and 78 apart, which leaves gaps of 12. The third starts at -156 and ends at
    // -222, exactly the height of the Objectives container.
    Place(go, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -78.0f * static_cast<float>(i)}, {560.0f, 66.0f});
    Panel(go, kRowColor).SetRaycastTarget(false);
    GameObject& iconGo = UIChild(go, "Icon");
    Place(iconGo, {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f}, {48.0f, 48.0f});
    Icon(iconGo, sprite);
    GameObject& labelGo = UIChild(go, "Label");
    Place(labelGo, {0.0f, 0.5f}, {0.0f, 0.5f}, {78.0f, 0.0f}, {280.0f, 60.0f});
    Label(labelGo, Tr(Texts::kObjectives[i]), 28, TextAnchor::MiddleLeft, kSoftText);
    GameObject& detailGo = UIChild(go, "DetailText");
    // The right margin of 76 keeps the number clear of the checkmark, which takes up the last 64
    // units of the row, and of the lock, which takes up 58.
    Place(detailGo, {1.0f, 0.5f}, {1.0f, 0.5f}, {-76.0f, 0.0f}, {170.0f, 60.0f});
    auto& detail = Label(detailGo, "", 40, TextAnchor::MiddleRight);
    GameObject& checkGo = UIChild(go, "Checkmark");
    Place(checkGo, {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {52.0f, 52.0f});
    auto& check = Icon(checkGo, "Checkmark");
    // The checkmark and the lock share the right end of the row, so both start disabled and a new
    // row shows neither.
    check.SetEnabled(false);
    GameObject& lockGo = UIChild(go, "Lock");
    Place(lockGo, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {42.0f, 42.0f});
    auto& lock = Icon(lockGo, "Lock");
    lock.SetEnabled(false);
    auto& row = go.AddComponent<PauseObjective>();
    row._checkmarkImage = &check;
    row._detailText = &detail;
    row._lockImage = &lock;
    return row;
}

// The caller has to store the returned subscription. The member pointer is captured by value
// because the parameter is gone once Bind returns, while the menu is captured as a reference to
// the component itself.
Subscription Bind(Button& button, PauseMenuManager& menu, void (PauseMenuManager::*press)()) {
    return button.onClick.Add(menu, [&menu, press] { (menu.*press)(); });
}

}  // namespace

// Call this before BuildBonusIndicatorManager, which looks the bonus template up by the same name.
void HUDPrefabs::Register() {
    Prefab::Register(kPauseMenu, BuildPauseMenu);
    Prefab::Register(kBonusIndicator, BuildBonusIndicator);
}

void HUDPrefabs::BuildPauseMenu(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetMatchWidthOrHeight(1.0f);  // the panel keeps its height on wide phones
    canvas.SetSortingOrder(kPauseMenuSortingOrder);
    RectTransform::Of(root).Stretch();
    // A portrait screen gets a canvas as wide as the panel needs.
    root.AddComponent<MenuCanvasScaler>()._keepLandscapeScaling = true;
    auto& group = root.AddComponent<CanvasGroup>();
    // A new menu is invisible, takes no input and lets clicks through to what lies beneath until
    // its group is raised.
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    auto& animator = root.AddComponent<Animator>();
    // The menu animates while game time is frozen.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("PauseMenu");

    GameObject& dimmer = UIChild(root, "Dimmer");
    RectTransform::Of(dimmer).Stretch();
    dimmer.AddComponent<Image>().SetColor(Color(0.02f, 0.02f, 0.06f, 0.62f));

    GameObject& panel = UIChild(root, "Panel");
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 520.0f});
    Panel(panel, kPanelColor);

    GameObject& title = UIChild(panel, "Title");
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -22.0f}, {560.0f, 64.0f});
    Label(title, Tr(Texts::kPaused), 46, TextAnchor::MiddleCenter);

    GameObject& objectives = UIChild(panel, "Objectives");
    Place(objectives, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -100.0f}, {560.0f, 222.0f});
    // A group of its own gives the three rows an opacity separate from that of the whole menu.
    objectives.AddComponent<CanvasGroup>();
    auto& coins = ObjectiveRow(objectives, 0, "Coin");
    auto& crystals = ObjectiveRow(objectives, 1, "Crystal");
    auto& noSwitch = ObjectiveRow(objectives, 2, "NoSwitch");

    GameObject& buttons = UIChild(panel, "Buttons");
    Place(buttons, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 44.0f}, {560.0f, 150.0f});
    constexpr Color kButtonColor{0.30f, 0.33f, 0.46f, 1.0f};
    constexpr Color kContinueColor{0.20f, 0.72f, 0.46f, 1.0f};
    // The centres are 180 apart; with radii of 52 and 64 that leaves 64 units between neighbouring
    // discs.
    Button& home = RoundButton(buttons, "HomeButton", -180.0f, 104.0f, kButtonColor, "Home", Tr(Texts::kHome));
    Button& resume = RoundButton(buttons, "ContinueButton", 0.0f, 128.0f, kContinueColor, "Continue", Tr(Texts::kContinue));
    Button& restart = RoundButton(buttons, "RestartButton", 180.0f, 104.0f, kButtonColor, "Restart", Tr(Texts::kRestart));

    // The manager comes after the animator, rows and buttons because its references point at them.
    auto& menu = root.AddComponent<PauseMenuManager>();
    menu._animator = &animator;
    menu._objective0 = &coins;
    menu._objective1 = &crystals;
    menu._objective2 = &noSwitch;
    menu._continueButton = &resume;
    menu._homeClick = Bind(home, menu, &PauseMenuManager::HomeButtonPressed);
    menu._continueClick = Bind(resume, menu, &PauseMenuManager::ContinueButtonPressed);
    menu._restartClick = Bind(restart, menu, &PauseMenuManager::RestartButtonPressed);
    // Escape and the back button leave the menu as continue does (ignored while it is hidden).
    auto& cancel = root.AddComponent<OnButtonDown>();
    cancel._buttonName = "Cancel";
    // The handle is resolved at each press, so a press that comes after the menu is destroyed does
    // nothing.
    cancel._action = [handle = Handle<PauseMenuManager>(&menu)] {
        if (PauseMenuManager* m = handle.Get()) m->ContinueButtonPressed();
    };
    // The pause key leaves it too; a pad's start button also submits the selected continue
    // button, which already resumes.
    auto& pause = root.AddComponent<OnButtonDown>();
    pause._buttonName = "Pause";
    pause._action = [handle = Handle<PauseMenuManager>(&menu)] {
        if (Input::GetButtonDown("Submit")) return;
        if (PauseMenuManager* m = handle.Get()) m->ContinueButtonPressed();
    };
}

// The caller fades the returned image by changing its colour. Unlike the bars of BuildStartEffect,
// its raycast setting is not touched.
Image& HUDPrefabs::BuildOverlay(GameObject& root, int sortingOrder) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    RectTransform::Of(root).Stretch();
    GameObject& imageGo = UIChild(root, "OverlayImage");
    RectTransform::Of(imageGo).Stretch();
    auto& image = imageGo.AddComponent<Image>();
    image.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    return image;
}

StartEffect& HUDPrefabs::BuildStartEffect(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(kStartEffectSortingOrder);
    RectTransform::Of(root).Stretch();
    const auto bar = [&root](const char* name, glm::vec2 min, glm::vec2 max) -> RectTransform& {
        GameObject& go = UIChild(root, name);
        RectTransform& r = RectTransform::Of(go);
        // Stretch has to come first: it fills the whole parent, so after SetAnchors it would undo
        // the half-screen anchors.
        r.Stretch();
        r.SetAnchors(min, max);
        auto& image = go.AddComponent<Image>();
        image.SetColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
        image.SetRaycastTarget(false);
        return r;
    };
    auto& effect = root.AddComponent<StartEffect>();
    // The bars meet at an anchor height of 0.5, so together they cover the screen at any
    // resolution until the effect moves them.
    effect._top = &bar("Top", {0.0f, 0.5f}, {1.0f, 1.0f});
    effect._bottom = &bar("Bottom", {0.0f, 0.0f}, {1.0f, 0.5f});
    return effect;
}

ZorbinCountController& HUDPrefabs::BuildZorbinCount(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta({200.0f, 80.0f});
    // This panel is the surface that receives the clicks, since the icon and the number both have
    // raycasts off.
    Panel(root, Color(0.0f, 0.0f, 0.0f, 0.35f));
    auto& button = root.AddComponent<Button>();
    root.AddComponent<ButtonClickSoundEffect>();
    auto& animator = root.AddComponent<Animator>();
    // Unscaled time keeps the counter animating while the game is paused.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("ZorbinCount");
    GameObject& iconGo = UIChild(root, "Icon");
    Place(iconGo, {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {60.0f, 60.0f});
    Icon(iconGo, "Zorbin");
    GameObject& countGo = UIChild(root, "Count");
    // The pivot is the centre, so the number stays centred on x = 132 as digits are added. Its
    // rectangle runs from 77 to 187, just right of the icon, which ends at 72.
    Place(countGo, {0.0f, 0.5f}, {0.5f, 0.5f}, {132.0f, 0.0f}, {110.0f, 70.0f});
    auto& count = Label(countGo, "0", 44, TextAnchor::MiddleCenter);
    auto& controller = root.AddComponent<ZorbinCountController>();
    controller._animator = &animator;
    controller._countText = &count;
    // The subscription is kept in the controller it calls, so the callback's reference and the
    // subscription belong to the same component.
    controller._buttonClick = button.onClick.Add(controller, [&controller] { controller.ButtonPressed(); });
    return controller;
}

void HUDPrefabs::BuildBonusIndicator(GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 64.0f});
    // The label sits on the root itself, so the template is a single object without children.
    Label(root, Tr(Texts::kBonus), 40, TextAnchor::MiddleCenter, ArtPalette::kGold);
    root.AddComponent<BonusIndicator>();
}

BonusIndicatorManager& HUDPrefabs::BuildBonusIndicatorManager(GameObject& root) {
    auto& manager = root.AddComponent<BonusIndicatorManager>();
    manager._bonusIndicatorPrefab = Prefab::Find(kBonusIndicator);
    return manager;
}

}  // namespace zorbin
