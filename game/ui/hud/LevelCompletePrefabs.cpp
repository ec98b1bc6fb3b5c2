/*
 * Builds the level-complete screen's object tree in code and returns its controller. Small helpers
 * place each piece by an offset from its parent's centre, with y pointing up; the builder stacks
 * backdrop, glow, fireworks, content and fader in that order, so later ones lie over earlier ones.
 * The content is split into groups that start fully transparent. Once the pieces exist, pointers
 * to them go to the leaderboard, the layout and the controller, and button clicks are bound to the
 * component that handles them.
 */
#include "game/ui/hud/LevelCompletePrefabs.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/audio/GameAudioAssets.h"
#include "game/audio/LevelCompleteAnimationSoundController.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/effects/Fireworks.h"
#include "game/gameplay/OnButtonDown.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/hud/HUDFadeText.h"
#include "game/ui/hud/LevelCompleteCircle.h"
#include "game/ui/hud/LevelCompleteController.h"
#include "game/ui/hud/LevelCompleteLayout.h"
#include "game/ui/hud/LevelCompleteLeaderboard.h"
#include "game/ui/hud/Medal.h"
#include "game/ui/hud/ReplayThumbnailImage.h"
#include "game/ui/menus/MenuBuilder.h"

namespace zorbin {

namespace {

// The string-table keys of the texts this screen shows; a level's name is this prefix and its ID.
namespace Texts {
constexpr const char* kLevelName = "LevelName";
constexpr const char* kNewBest = "LevelCompleteNewBest";
constexpr const char* kBestTime = "LevelCompleteBestTime";
constexpr const char* kNextMedal = "LevelCompleteNextMedal";
constexpr const char* kContinue = "ButtonContinue";
constexpr const char* kRestart = "ButtonRestart";
constexpr const char* kWatch = "WatchButton";
constexpr const char* kFriends = "LeaderboardFriends";
constexpr const char* kEveryone = "LeaderboardEveryone";
constexpr const char* kLoading = "LeaderboardLoading";
}  // namespace Texts

const std::string& Tr(const char* key) { return LocalizationManager::LocalizedString(key); }

constexpr Color kBackdrop{0.06f, 0.07f, 0.13f, 1.0f};
constexpr Color kSoftText{0.80f, 0.83f, 0.93f, 1.0f};
constexpr Color kDimText{0.58f, 0.62f, 0.76f, 1.0f};
constexpr Color kFocusColor{1.0f, 0.76f, 0.22f, 1.0f};
constexpr Color kRingColor{1.0f, 1.0f, 1.0f, 0.08f};
constexpr Color kButtonColor{0.30f, 0.33f, 0.46f, 1.0f};
constexpr Color kContinueColor{0.20f, 0.72f, 0.46f, 1.0f};
constexpr Color kScopeColor{0.36f, 0.42f, 0.64f, 1.0f};

// The menus' building helpers; this screen places everything about its centre.
GameObject& UIChild(GameObject& parent, const char* name) { return MenuBuilder::Child(parent, name); }

RectTransform& Place(GameObject& go, glm::vec2 position, glm::vec2 size) {
    return MenuBuilder::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Image& Icon(GameObject& go, const char* sprite, Color color = ArtPalette::kWhite) { return MenuBuilder::Icon(go, sprite, color); }

Text& Label(GameObject& go, const std::string& text, int size, TextAnchor alignment, Color color = ArtPalette::kWhite) {
    return MenuBuilder::Line(go, text, size, alignment, color);
}

// The CanvasGroup lets one alpha value fade everything below the object. Callers here pass 0, so a
// group is invisible until something raises its alpha; transparency alone does not switch off its
// buttons, which is handled separately where a group has them.
GameObject& Group(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float alpha) {
    GameObject& go = UIChild(parent, name);
    Place(go, position, size);
    auto& group = go.AddComponent<CanvasGroup>();
    group.SetAlpha(alpha);
    return go;
}

Color Scaled(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Hover and press colours are derived from the base while its alpha is kept: the continue button's
// green of 0.72 becomes about 0.81 highlighted and 0.54 pressed. The selected colour is the same
// for every button, so the focused one stands out whatever its base colour. The disabled colour
// keeps the ColorBlock default.
ColorBlock Tints(Color color) {
    ColorBlock colors;
    colors.normalColor = color;
    colors.highlightedColor = Scaled(color, 1.12f);
    colors.pressedColor = Scaled(color, 0.75f);
    colors.selectedColor = kFocusColor;
    return colors;
}

Button& RoundButton(GameObject& parent, const char* name, float x, float diameter, Color color, const char* icon,
                    const std::string& caption) {
    GameObject& go = UIChild(parent, name);
    Place(go, {x, 0.0f}, {diameter, diameter});
    go.AddComponent<Image>().SetSprite(InterfaceAtlas::Get("Circle"));
    auto& button = go.AddComponent<Button>();
    button.SetColors(Tints(color));
    go.AddComponent<ButtonClickSoundEffect>();
    GameObject& iconGo = UIChild(go, "Icon");
    // Insets the icon by 24% of the diameter on each side, leaving 52% for it: a 96-unit button
    // gets an icon of about 50 units.
    RectTransform::Of(iconGo).Stretch({diameter * 0.24f, diameter * 0.24f}, {-diameter * 0.24f, -diameter * 0.24f});
    Icon(iconGo, icon);
    GameObject& captionGo = UIChild(go, "Caption");
    RectTransform& r = RectTransform::Of(captionGo);
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the pivot at the top edge, the offset of -64 is where the caption begins. The largest
    // button here has a radius of 58, which leaves 6 units of space; a diameter above 128 would
    // run into its caption.
    r.SetPivot({0.5f, 1.0f});
    r.SetAnchoredPosition({0.0f, -64.0f});  // one line for every button, whatever its size
    r.SetSizeDelta({200.0f, 30.0f});
    Label(captionGo, caption, 22, TextAnchor::UpperCenter, kSoftText);
    return button;
}

Button& ScopeButton(GameObject& parent, const char* name, float x, const std::string& caption) {
    GameObject& go = UIChild(parent, name);
    // Callers vary only x. At -105 and 105, two buttons 190 wide leave a gap of 20 between them.
    Place(go, {x, 78.0f}, {190.0f, 46.0f});
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    image.SetType(Image::Type::Sliced);
    auto& button = go.AddComponent<Button>();
    // LevelCompleteLeaderboard later rewrites the normal, highlighted and disabled colours to show
    // the chosen scope, so of these tints only pressed and selected last.
    button.SetColors(Tints(kScopeColor));
    go.AddComponent<ButtonClickSoundEffect>();
    GameObject& label = UIChild(go, "Label");
    RectTransform::Of(label).Stretch();
    Label(label, caption, 24, TextAnchor::MiddleCenter);
    return button;
}

Medal& MedalImage(GameObject& parent, const char* name, glm::vec2 position, float size) {
    GameObject& go = UIChild(parent, name);
    Place(go, position, {size, size});
    auto& image = Icon(go, "MedalGold");
    auto& medal = go.AddComponent<Medal>();
    medal._medalImage = &image;
    // Keep the order bronze, silver, gold: Medal receives a plain list, with nothing but the
    // position to tell the sprites apart.
    medal._sprites = {InterfaceAtlas::Get("MedalBronze"), InterfaceAtlas::Get("MedalSilver"), InterfaceAtlas::Get("MedalGold")};
    return medal;
}

// A record line: caption above, medal and time below.
Text& RecordLine(GameObject& group, const std::string& caption, Medal*& medal) {
    GameObject& captionGo = UIChild(group, "Caption");
    Place(captionGo, {0.0f, 24.0f}, {300.0f, 30.0f});
    Label(captionGo, caption, 20, TextAnchor::MiddleCenter, kDimText);
    // The medal is handed back through the reference parameter and the time text as the return
    // value, because the controller needs both to fill in the record.
    medal = &MedalImage(group, "Medal", {-84.0f, -14.0f}, 42.0f);
    GameObject& timeGo = UIChild(group, "Time");
    Place(timeGo, {22.0f, -14.0f}, {180.0f, 44.0f});
    return Label(timeGo, "", 32, TextAnchor::MiddleCenter);
}

LevelCompleteCircle& Circle(GameObject& parent, int i, const char* sprite) {
    static constexpr const char* kNames[3] = {"Circle0", "Circle1", "Circle2"};
    GameObject& go = UIChild(parent, kNames[i]);
    // The index sets both name and place: 0, 1 and 2 give x = -170, 0 and 170, with 46 units
    // between circles 124 wide. kNames has three entries, so i must stay within 0 to 2.
    Place(go, {-170.0f + 170.0f * static_cast<float>(i), 0.0f}, {124.0f, 124.0f});
    GameObject& ring = UIChild(go, "Ring");
    RectTransform::Of(ring).Stretch();
    Icon(ring, "Circle", kRingColor);
    GameObject& zorbin = UIChild(go, "Zorbin");
    Place(zorbin, {0.0f, 0.0f}, {84.0f, 84.0f});
    // Drawn at 12% opacity, so it starts as a faint shape inside the ring.
    Icon(zorbin, "Zorbin", Color(1.0f, 1.0f, 1.0f, 0.12f));
    GameObject& badge = UIChild(go, "Icon");
    Place(badge, {44.0f, -44.0f}, {44.0f, 44.0f});
    Icon(badge, sprite);
    GameObject& lock = UIChild(go, "Lock");
    Place(lock, {0.0f, 0.0f}, {64.0f, 64.0f});
    // Fully transparent at first; the lock takes up its place but shows only once its alpha is
    // raised.
    Icon(lock, "Lock", Color(1.0f, 1.0f, 1.0f, 0.0f));
    GameObject& progress = UIChild(go, "Progress");
    Place(progress, {0.0f, -92.0f}, {180.0f, 44.0f});
    auto& text = Label(progress, "", 38, TextAnchor::MiddleCenter);
    auto& fade = progress.AddComponent<HUDFadeText>();
    fade._text = &text;
    fade._canvasGroup = &progress.AddComponent<CanvasGroup>();
    // Each circle has an animator of its own, so one circle can play its animation while the
    // others stay as they are.
    auto& animator = go.AddComponent<Animator>();
    animator.LoadController("LevelCompleteCircle");
    auto& circle = go.AddComponent<LevelCompleteCircle>();
    circle._animator = &animator;
    circle._progressText = &fade;
    return circle;
}

template <typename T>
void Bind(Button& button, const Handle<T>& target, void (T::*press)()) {
    T* t = target.Get();
    if (!t) return;
    // The target stores the subscription, which ties it to the very object that the captured raw
    // pointer refers to. Moving the subscription elsewhere would let a click reach a target that
    // no longer exists. An empty handle binds nothing.
    t->_buttonSubscriptions.push_back(button.onClick.Add(*t, [t, press] { (t->*press)(); }));
}

}  // namespace

LevelCompleteController& LevelCompletePrefabs::BuildLevelCompleteScreen(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    // Expand scales by the smaller of the width and height ratios. LevelCompleteLayout computes
    // the same factor for itself, so a change of mode or reference size here has to be matched
    // there.
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    canvas.SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    RectTransform::Of(root).Stretch();

    GameObject& backdrop = UIChild(root, "Backdrop");
    RectTransform::Of(backdrop).Stretch();
    backdrop.AddComponent<Image>().SetColor(kBackdrop);
    GameObject& glow = UIChild(root, "Glow");
    Place(glow, {0.0f, 330.0f}, {2400.0f, 1500.0f});
    // Without the preserved aspect the circle sprite stretches to 2400 by 1500, giving a wide,
    // very faint ellipse centred in the upper part of the screen.
    Icon(glow, "Circle", Color(0.45f, 0.55f, 1.0f, 0.05f)).SetPreserveAspect(false);

    // Behind the content, so the numbers stay readable through the bursts.
    GameObject& fireworks = UIChild(root, "Fireworks");
    Place(fireworks, {0.0f, 80.0f}, {10.0f, 10.0f});
    // The sparks are created up front and stacked on the group's centre; Fireworks is added to
    // their parent once they all exist.
    for (int i = 0; i < kSparks; ++i) {
        GameObject& spark = UIChild(fireworks, "Spark");
        Place(spark, {0.0f, 0.0f}, {12.0f, 12.0f});
        Icon(spark, "Circle");
    }
    fireworks.AddComponent<Fireworks>();

    // LevelCompleteLayout scales this object, so whatever should grow on a narrow screen belongs
    // under it. Backdrop, glow, fireworks and fader are its siblings and keep their size.
    GameObject& content = UIChild(root, "Content");
    Place(content, {0.0f, 0.0f}, {kReferenceWidth, kReferenceHeight});
    content.AddComponent<CanvasGroup>();

    GameObject& header = Group(content, "Header", {0.0f, 292.0f}, {800.0f, 120.0f}, 0.0f);
    GameObject& levelNumGo = UIChild(header, "LevelNum");
    Place(levelNumGo, {0.0f, 30.0f}, {600.0f, 40.0f});
    auto& levelNum = Label(levelNumGo, "", 28, TextAnchor::MiddleCenter, kDimText);
    GameObject& levelNameGo = UIChild(header, "LevelName");
    Place(levelNameGo, {0.0f, -16.0f}, {760.0f, 64.0f});
    auto& levelName = Label(levelNameGo, "", 50, TextAnchor::MiddleCenter);

    GameObject& result = Group(content, "Result", {0.0f, 156.0f}, {800.0f, 150.0f}, 0.0f);
    Medal& medal = MedalImage(result, "Medal", {-210.0f, 18.0f}, 86.0f);
    GameObject& timeGo = UIChild(result, "Time");
    Place(timeGo, {30.0f, 18.0f}, {380.0f, 96.0f});
    auto& time = Label(timeGo, "", 80, TextAnchor::MiddleCenter);
    GameObject& diffGo = UIChild(result, "Difference");
    Place(diffGo, {30.0f, -44.0f}, {380.0f, 40.0f});
    auto& difference = Label(diffGo, "", 30, TextAnchor::MiddleCenter, kSoftText);
    GameObject& splitsGo = UIChild(result, "Splits");
    Place(splitsGo, {30.0f, -70.0f}, {700.0f, 22.0f});
    auto& splits = Label(splitsGo, "", 19, TextAnchor::MiddleCenter, kSoftText);
    // This offset equals the layout's default wide position. On a narrow screen the layout moves
    // the badge to (235, 98) inside Result, which is 156 + 98 = 254 above the content's centre,
    // close to the level name at 292 - 16 = 276.
    GameObject& newBest = Group(result, "NewBest", {300.0f, 40.0f}, {200.0f, 44.0f}, 0.0f);
    newBest.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    Label(newBest, Tr(Texts::kNewBest), 30, TextAnchor::MiddleCenter, ArtPalette::kGold);

    GameObject& records = Group(content, "Records", {0.0f, 40.0f}, {800.0f, 80.0f}, 0.0f);
    GameObject& best = UIChild(records, "Best");
    // Best and NextMedal are separate objects rather than one row, so the second can be hidden and
    // the first moved to the middle. At -170 and 170, each 300 wide, they leave 40 units between
    // them.
    Place(best, {-170.0f, 0.0f}, {300.0f, 80.0f});
    Medal* bestMedal = nullptr;
    Text& bestTime = RecordLine(best, Tr(Texts::kBestTime), bestMedal);
    GameObject& next = UIChild(records, "NextMedal");
    Place(next, {170.0f, 0.0f}, {300.0f, 80.0f});
    Medal* nextMedal = nullptr;
    Text& nextTime = RecordLine(next, Tr(Texts::kNextMedal), nextMedal);

    GameObject& loadingGo = Group(content, "LeaderboardLoading", {0.0f, -10.0f}, {500.0f, 30.0f}, 0.0f);
    Label(loadingGo, Tr(Texts::kLoading), 20, TextAnchor::MiddleCenter, kDimText);

    GameObject& objectives = Group(content, "Objectives", {0.0f, -96.0f}, {600.0f, 140.0f}, 0.0f);
    LevelCompleteCircle& coins = Circle(objectives, 0, "Coin");
    LevelCompleteCircle& crystals = Circle(objectives, 1, "Crystal");
    // The order of the circles carries meaning: the controller uses index 2 for the objective
    // without colour switches, so this one has to stay third, both here and in the array passed on
    // below.
    LevelCompleteCircle& noSwitch = Circle(objectives, 2, "NoSwitch");

    // Covers nearly the same area as Objectives (y from -225 to -15 against -166 to -26), which
    // works because a level shows one or the other.
    GameObject& leaderboardGo = Group(content, "Leaderboard", {0.0f, -120.0f}, {640.0f, 210.0f}, 0.0f);
    // The group is invisible but its buttons exist, so input is switched off as well. Whoever
    // reveals the leaderboard has to restore both flags along with the alpha, or the scope buttons
    // will not respond.
    leaderboardGo.GetComponent<CanvasGroup>()->SetInteractable(false);
    leaderboardGo.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Button& friends = ScopeButton(leaderboardGo, "FriendsButton", -105.0f, Tr(Texts::kFriends));
    Button& everyone = ScopeButton(leaderboardGo, "EveryoneButton", 105.0f, Tr(Texts::kEveryone));
    GameObject& namesGo = UIChild(leaderboardGo, "Names");
    Place(namesGo, {-50.0f, -34.0f}, {360.0f, 120.0f});
    // Names and times share font size, box height and top alignment, so line n of one sits beside
    // line n of the other. The boxes overlap between x = 60 and 130; aligning the names left and
    // the times right keeps their text towards opposite edges.
    auto& names = Label(namesGo, "", 28, TextAnchor::UpperLeft);
    GameObject& scoresGo = UIChild(leaderboardGo, "Times");
    Place(scoresGo, {150.0f, -34.0f}, {180.0f, 120.0f});
    auto& scores = Label(scoresGo, "", 28, TextAnchor::UpperRight, kSoftText);
    auto& leaderboard = leaderboardGo.AddComponent<LevelCompleteLeaderboard>();
    // The references are set after AddComponent, while the component's Awake checks them for null,
    // so Awake has to run after these assignments and not inside AddComponent.
    leaderboard._leaderboardNamesText = &names;
    leaderboard._leaderboardTimesText = &scores;
    leaderboard._friendsButton = &friends;
    leaderboard._everyoneButton = &everyone;
    const Handle<LevelCompleteLeaderboard> board(&leaderboard);
    Bind(friends, board, &LevelCompleteLeaderboard::FriendsButtonPressed);
    Bind(everyone, board, &LevelCompleteLeaderboard::EveryoneButtonPressed);

    GameObject& buttons = Group(content, "Buttons", {0.0f, -262.0f}, {600.0f, 130.0f}, 0.0f);
    // As with the leaderboard, this stops invisible buttons from taking clicks before the sequence
    // has reached them; both flags must be turned on again when the buttons appear.
    buttons.GetComponent<CanvasGroup>()->SetInteractable(false);
    buttons.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Button& restart = RoundButton(buttons, "RestartButton", -100.0f, 96.0f, kButtonColor, "Restart", Tr(Texts::kRestart));
    Button& resume = RoundButton(buttons, "ContinueButton", 100.0f, 116.0f, kContinueColor, "Continue", Tr(Texts::kContinue));
    Button& watch = RoundButton(buttons, "WatchButton", -250.0f, 84.0f, kButtonColor, "Play", Tr(Texts::kWatch));

    // Where a recording's thumbnail would show; nothing records on this target, so it stays empty.
    GameObject& thumbnailGo = UIChild(buttons, "ReplayThumbnail");
    Place(thumbnailGo, {250.0f, 0.0f}, {110.0f, 110.0f});
    auto& thumbnailImage = thumbnailGo.AddComponent<Image>();
    // An enabled image without a sprite draws a plain rectangle, as the backdrop does, so this one
    // stays off while it has no picture.
    thumbnailImage.SetEnabled(false);
    auto& thumbnail = thumbnailGo.AddComponent<ReplayThumbnailImage>();
    thumbnail._image = &thumbnailImage;

    GameObject& fader = UIChild(root, "Fader");
    RectTransform::Of(fader).Stretch();
    auto& faderImage = fader.AddComponent<Image>();
    faderImage.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The fader is the last child and covers the whole screen. As a raycast target it would catch
    // every click meant for the buttons beneath it, even while fully transparent.
    faderImage.SetRaycastTarget(false);

    SingleLongSoundPlayer& fireworksSound = GameAudioAssets::CreateLongSoundPlayer(root, "Fireworks", 0.6f, true, false);
    SingleLongSoundPlayer& jingle = GameAudioAssets::CreateLongSoundPlayer(root, "FinishedJingle", 0.8f, false, true);

    auto& layout = root.AddComponent<LevelCompleteLayout>();
    // Must equal the canvas's reference resolution set above; otherwise the layout's canvas units,
    // and with them its narrow test and scale, would not fit the real canvas.
    layout._referenceResolution = {kReferenceWidth, kReferenceHeight};
    layout._content = &RectTransform::Of(content);
    layout._badge = &RectTransform::Of(newBest);

    root.AddComponent<LevelCompleteAnimationSoundController>();
    auto& animator = root.AddComponent<Animator>();
    animator.LoadController("LevelComplete");

    auto& controller = root.AddComponent<LevelCompleteController>();
    controller._animator = &animator;
    controller._replayThumbnailImage = &thumbnail;
    controller._timeText = &time;
    controller._differenceText = &difference;
    controller._splitsText = &splits;
    controller._levelNameText = &levelName;
    controller._levelNumText = &levelNum;
    controller._levelCompleteCircles = {Handle<LevelCompleteCircle>(&coins), Handle<LevelCompleteCircle>(&crystals),
                                        Handle<LevelCompleteCircle>(&noSwitch)};
    controller._fireworksPS = &fireworks;
    controller._medal = &medal;
    controller._yourBestTimeText = &bestTime;
    controller._yourBestTimeMedal = bestMedal;
    controller._nextMedalGO = &next;
    controller._yourBestTimeGO = &best;
    controller._nextMedalTimeText = &nextTime;
    controller._nextMedalMedal = nextMedal;
    controller._levelCompleteLeaderboard = &leaderboard;
    controller._fireworksSoundPlayer = &fireworksSound;
    controller._finishedJingleSoundPlayer = &jingle;
    controller._continueButton = &resume;
    // Passed as the whole object rather than as a Button, so that switching it also takes its icon
    // and caption along.
    controller._watchButtonGO = &watch.GetGameObject();
    controller._levelNamePrefix = Texts::kLevelName;
    const Handle<LevelCompleteController> handle(&controller);
    Bind(restart, handle, &LevelCompleteController::RestartButtonPressed);
    Bind(watch, handle, &LevelCompleteController::WatchButtonPressed);
    Bind(resume, handle, &LevelCompleteController::ContinueButtonPressed);
    // Escape and the back button continue, once the buttons are there.
    auto& cancel = root.AddComponent<OnButtonDown>();
    cancel._buttonName = "Cancel";
    // The handle is resolved at each press, so a press after the controller is gone does nothing.
    // No readiness test is made here, so ContinueButtonPressed must cope with being called before
    // the buttons appear.
    cancel._action = [handle] {
        if (LevelCompleteController* c = handle.Get()) c->ContinueButtonPressed();
    };
    return controller;
}

}  // namespace zorbin
