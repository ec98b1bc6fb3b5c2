/*
 * Builds the object trees of the level panel and its state parts in code and registers each
 * builder under a prefab name. A builder creates the child objects, places them, adds the
 * component that drives them and then hands it the references it works with. The level panel
 * stores only the prefabs of its parts, looked up by name, so those names must be registered by
 * the time its builder runs. Click subscriptions are kept in a list on the component they call,
 * which ties their lifetime to it.
 */
#include "game/ui/menus/LevelPanelPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/audio/ButtonClickSoundEffect.h"
#include "game/audio/LevelPanelAnimationSoundController.h"
#include "game/ui/menus/LevelPanel.h"
#include "game/ui/menus/LevelPanelFinished.h"
#include "game/ui/menus/LevelPanelLeaderboard.h"
#include "game/ui/menus/LevelPanelLocked.h"
#include "game/ui/menus/LevelPanelUnfinished.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/menus/LevelSelectionTexts.h"
#include "game/ui/menus/MenuBuilder.h"

namespace zorbin {

namespace {

using B = MenuBuilder;
using Texts = LevelSelectionTexts;

// Also the colour of the disc that forms the middle of the progress ring. It has to stay opaque
// and equal to the card, or the ring would show as a full disc or with a visible patch.
constexpr Color kCardColor{0.13f, 0.14f, 0.24f, 1.0f};
constexpr Color kRowColor{0.0f, 0.0f, 0.0f, 0.28f};
constexpr Color kSoftText{0.78f, 0.81f, 0.92f, 1.0f};
constexpr Color kTrackColor{1.0f, 1.0f, 1.0f, 0.12f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};

Animator& MenuAnimator(GameObject& go, const char* controller) {
    auto& animator = go.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;  // menus never wait for the game's clock
    animator.LoadController(controller);
    return animator;
}

// A part covers the whole panel and fades as one.
void PartRoot(GameObject& root) {
    RectTransform::Of(root).Stretch();
    // Lets clicks on the part reach the panel's background button. BuildRunActions turns this on
    // again for the finished part, which has buttons of its own.
    root.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
}

// A null caption or icon leaves that child out.
Button& SmallButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos,
                    glm::vec2 size, const char* caption, const char* icon) {
    GameObject& go = B::Child(parent, name);
    B::Place(go, anchor, pivot, pos, size);
    // The same blue that LevelPanelFinished::ShowChoice gives to checkpoints that are not chosen;
    // change both together, or the chooser's buttons change shade the first time it opens.
    B::Panel(go, Color(0.30f, 0.33f, 0.50f, 1.0f));
    Button& button = B::TintedButton(go, ArtPalette::kWhite);
    if (caption) {
        GameObject& label = B::Child(go, "Caption");
        RectTransform::Of(label).Stretch();
        B::Line(label, caption, 20, TextAnchor::MiddleCenter);
    }
    if (icon) {
        GameObject& image = B::Child(go, "Icon");
        // Inset by 6 on each side: a 40 by 34 button leaves 28 by 22 for the icon.
        RectTransform::Of(image).Stretch({6, 6}, {-6, -6});
        B::Icon(image, icon);
    }
    return button;
}

}  // namespace

void LevelPanelPrefabs::Register() {
    // The panel's name stands for all six, since they are registered together below. A repeated
    // call therefore does nothing.
    if (Prefab::Find(kLevelPanel)) return;
    Prefab::Register(kLevelPanel, BuildLevelPanel);
    Prefab::Register(kLocked, BuildLocked);
    Prefab::Register(kUnfinished, BuildUnfinished);
    Prefab::Register(kFinishedLevel, BuildFinishedLevel);
    Prefab::Register(kFinishedTutorial, BuildFinishedTutorial);
    Prefab::Register(kLeaderboard, BuildLeaderboard);
}

void LevelPanelPrefabs::BuildLevelPanel(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta({460.0f, kPanelHeight});
    // Covers the panel with everything in it, while the group on the background below covers only
    // the card.
    root.AddComponent<CanvasGroup>();
    Animator& animator = MenuAnimator(root, "LevelPanel");

    GameObject& background = B::Child(root, "Background");
    RectTransform::Of(background).Stretch();
    B::Panel(background, kCardColor);
    auto& group = background.AddComponent<CanvasGroup>();
    auto& button = background.AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = ArtPalette::kWhite;
    colors.highlightedColor = Color(1.12f, 1.12f, 1.18f, 1.0f);
    colors.pressedColor = Color(0.8f, 0.8f, 0.85f, 1.0f);
    colors.selectedColor = ArtPalette::kWhite;
    button.SetColors(colors);
    background.AddComponent<ButtonClickSoundEffect>();

    GameObject& name = B::Child(root, "Name");
    // The three header lines hang from the top edge, so y is negative downwards. With centred
    // pivots the name spans 20 to 76 below the edge, the number 74 to 110 and the tutorial mark
    // 111 to 141.
    B::Place(name, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -48.0f}, {420.0f, 56.0f});
    Text& nameText = B::Line(name, "", 40, TextAnchor::MiddleCenter);
    GameObject& number = B::Child(root, "Number");
    B::Place(number, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -92.0f}, {420.0f, 36.0f});
    Text& numberText = B::Line(number, "", 26, TextAnchor::MiddleCenter, kSoftText);
    GameObject& tutorial = B::Child(root, "TutorialIndicator");
    B::Place(tutorial, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -126.0f}, {220.0f, 30.0f});
    B::Line(tutorial, LocalizationManager::LocalizedString(Texts::kTutorial), 20, TextAnchor::MiddleCenter, ArtPalette::kGold);

    auto& panel = root.AddComponent<LevelPanel>();
    panel._levelStateAnimator = &animator;
    panel._levelNameText = &nameText;
    panel._levelNumberText = &numberText;
    panel._tutorialIndicatorGO = &tutorial;
    panel._backgroundCanvasGroup = &group;
    // No state part is created here. The panel keeps the prefabs and adds the parts it needs
    // through AddPart.
    panel._lockedPrefab = Prefab::Find(kLocked);
    panel._unfinishedPrefab = Prefab::Find(kUnfinished);
    panel._finishedLevelPrefab = Prefab::Find(kFinishedLevel);
    panel._finishedTutorialPrefab = Prefab::Find(kFinishedTutorial);
    panel._leaderboardPrefab = Prefab::Find(kLeaderboard);
    root.AddComponent<LevelPanelAnimationSoundController>();
    // The lambda holds a plain reference to the panel, so the subscription must not outlive it;
    // keeping it in the panel's own list sees to that.
    panel._buttonSubscriptions.push_back(button.onClick.Add(panel, [&panel] { panel.MainButtonPressed(); }));
}

// Both looks, padlock and cost, are built over each other and neither is hidden here.
// SetZorbinsToUnlock has to run to choose one.
void LevelPanelPrefabs::BuildLocked(GameObject& root) {
    PartRoot(root);
    GameObject& lock = B::Child(root, "LockImage");
    B::Place(lock, kCentre, kCentre, {0.0f, -30.0f}, {130.0f, 130.0f});
    B::Icon(lock, "Lock", ArtPalette::kLockedTop);
    GameObject& zorbin = B::Child(root, "ZorbinImage");
    B::Place(zorbin, kCentre, kCentre, {-52.0f, -20.0f}, {96.0f, 96.0f});
    B::Icon(zorbin, "Zorbin");
    GameObject& needed = B::Child(zorbin, "Caption");
    // A child of the zorbin image, so it disappears together with it. The x offset of 52 cancels
    // the image's -52 and centres the caption on the panel.
    B::Place(needed, kCentre, {0.5f, 1.0f}, {52.0f, -60.0f}, {240.0f, 34.0f});
    B::Line(needed, LocalizationManager::LocalizedString(Texts::kZorbinsNeeded), 24, TextAnchor::MiddleCenter, kSoftText);
    GameObject& count = B::Child(root, "Text");
    B::Place(count, kCentre, kCentre, {52.0f, -20.0f}, {120.0f, 96.0f});
    Text& text = B::Line(count, "0", 72, TextAnchor::MiddleCenter);
    auto& locked = root.AddComponent<LevelPanelLocked>();
    locked._text = &text;
    locked._zorbinImageGO = &zorbin;
    locked._lockImageGO = &lock;
}

void LevelPanelPrefabs::BuildUnfinished(GameObject& root) {
    PartRoot(root);
    // The discs share one centre, so their sizes and the order of the calls decide what stays
    // visible.
    const auto disc = [&root](const char* name, float size, Color color) -> Image& {
        GameObject& go = B::Child(root, name);
        B::Place(go, kCentre, kCentre, {0.0f, -20.0f}, {size, size});
        Image& image = B::Icon(go, "Circle", color);
        image.SetPreserveAspect(false);
        return image;
    };
    // Track, progress and hole must come in this order: the progress covers the track, and the
    // hole covers the middle of both, leaving a ring (210 - 172) / 2 = 19 wide.
    disc("Track", 210.0f, kTrackColor);
    Image& progress = disc("Progress", 210.0f, ArtPalette::kBlueLight);
    // The fill settings turn the disc into a clock-like sweep: an amount of 0.25 covers the
    // quarter from twelve to three o'clock.
    progress.SetType(Image::Type::Filled);
    progress.SetFillMethod(Image::FillMethod::Radial360);
    progress.SetFillOrigin(2);  // from the top, clockwise
    progress.SetFillClockwise(true);
    progress.SetFillAmount(0.0f);
    disc("Hole", 172.0f, kCardColor);
    GameObject& play = B::Child(root, "PlayIcon");
    B::Place(play, kCentre, kCentre, {6.0f, -20.0f}, {76.0f, 76.0f});
    B::Icon(play, "Play");
    GameObject& caption = B::Child(root, "Caption");
    B::Place(caption, kCentre, kCentre, {0.0f, -160.0f}, {300.0f, 40.0f});
    B::Line(caption, LocalizationManager::LocalizedString(Texts::kPlay), 28, TextAnchor::MiddleCenter, kSoftText);
    // The component gets only the progress disc; the track, the hole and the icon never change
    // after this.
    root.AddComponent<LevelPanelUnfinished>()._progressCircleImage = &progress;
}

void LevelPanelPrefabs::BuildFinishedLevel(GameObject& root) {
    PartRoot(root);
    Animator& animator = MenuAnimator(root, "LevelPanelFinished");
    GameObject& medal = B::Child(root, "Medal");
    B::Place(medal, kCentre, kCentre, {0.0f, 62.0f}, {110.0f, 110.0f});
    Image& medalImage = B::Icon(medal, "MedalNone");
    GameObject& time = B::Child(root, "Time");
    B::Place(time, kCentre, kCentre, {0.0f, -20.0f}, {300.0f, 50.0f});
    Text& timeText = B::Line(time, "", 40, TextAnchor::MiddleCenter);
    // Icons and names share the index by which LevelPanelFinished numbers its objective triggers
    // and bools, so reordering one list alone would put a mark under the wrong objective.
    static constexpr const char* kIcons[3] = {"Coin", "Crystal", "NoSwitch"};
    static constexpr const char* kNames[3] = {"Objective0", "Objective1", "Objective2"};
    for (int i = 0; i < 3; ++i) {
        GameObject& go = B::Child(root, kNames[i]);
        // Centres at -84, 0 and 84; marks 58 wide leave gaps of 26.
        B::Place(go, kCentre, kCentre, {-84.0f + 84.0f * static_cast<float>(i), -84.0f}, {58.0f, 58.0f});
        B::Icon(go, kIcons[i]);
    }
    auto& finished = root.AddComponent<LevelPanelFinished>();
    finished._medalImage = &medalImage;
    finished._timeText = &timeText;
    finished._animator = &animator;
    root.AddComponent<LevelPanelAnimationSoundController>();
    BuildRunActions(root, finished);
}

// Beside the medal: practice from a checkpoint and watching the best run; the chooser of the
// checkpoint covers the middle of the panel while it is open.
void LevelPanelPrefabs::BuildRunActions(GameObject& root, LevelPanelFinished& finished) {
    // Only these buttons take clicks: everything else on the part lets them through to the panel.
    if (auto* group = root.GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(true);
    // Spans x -220 to -84, with the watch button mirrored on the right. The medal between them
    // reaches from -55 to 55, which leaves 29 free on each side.
    Button& practice = SmallButton(root, "PracticeButton", kCentre, kCentre, {-152.0f, 62.0f}, {136.0f, 50.0f},
                                   LocalizationManager::LocalizedString(Texts::kPractice).c_str(), nullptr);
    Button& watch = SmallButton(root, "WatchButton", kCentre, kCentre, {152.0f, 62.0f}, {136.0f, 50.0f},
                                LocalizationManager::LocalizedString(Texts::kWatch).c_str(), nullptr);
    GameObject& reason = B::Child(root, "WatchReason");
    B::Place(reason, kCentre, kCentre, {0.0f, 126.0f}, {430.0f, 26.0f});
    Text& reasonText = B::Line(reason, "", 18, TextAnchor::MiddleCenter, kSoftText);

    GameObject& chooser = B::Child(root, "PracticeChooser");
    // Covers x -220 to 220 and y -121 to 141, enough to hide the medal, the time, the objectives,
    // the reason text and both action buttons. A smaller chooser would leave some of them showing
    // around it.
    B::Place(chooser, kCentre, kCentre, {0.0f, 10.0f}, {440.0f, 262.0f});
    B::Panel(chooser, kCardColor);
    GameObject& caption = B::Child(chooser, "Caption");
    B::Place(caption, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f}, {420.0f, 40.0f});
    B::Line(caption, LocalizationManager::LocalizedString(Texts::kPracticeChoose), 26, TextAnchor::MiddleCenter);
    // SetRunActions caps its count with the same constant, so each checkpoint it offers has a
    // button here.
    constexpr int n = LevelPanelFinished::kMaxPracticeCheckpoints;
    for (int i = 0; i < n; ++i) {
        // Names and labels count from 1, while the split passed on by a click counts from 0.
        const std::string name = "Checkpoint" + std::to_string(i + 1);
        const std::string label = std::to_string(i + 1);
        // Centred as a row of at most four, a second row below for more.
        const int row = i / 4, col = i % 4;
        // Columns lie at -102, -34, 34 and 102, symmetric about the centre. For i = 5, row 1 and
        // column 1 give x = -34 and y = 10 - 66 = -56; that button reads "6" and reports split 5.
        const float x = -102.0f + 68.0f * static_cast<float>(col);
        Button& b = SmallButton(chooser, name.c_str(), kCentre, kCentre, {x, 10.0f - 66.0f * static_cast<float>(row)},
                                {56.0f, 56.0f}, label.c_str(), nullptr);
        // Both lists are filled in checkpoint order, because SetRunActions and ShowChoice compare
        // the position in the list with the count and the choice.
        finished._choiceGOs.emplace_back(&b.GetGameObject());
        finished._choiceImages.emplace_back(b.GetGameObject().GetComponent<Image>());
        // The index is captured by value, as the loop variable is gone by the time of a click.
        finished._buttonSubscriptions.push_back(b.onClick.Add(finished, [&finished, i] { finished.ChoiceButtonPressed(i); }));
    }
    Button& back = SmallButton(chooser, "BackButton", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {180.0f, 44.0f},
                               LocalizationManager::LocalizedString(Texts::kBack).c_str(), nullptr);
    // The active flag is the only record of whether the chooser is open; ChooserOpen reads it, so
    // it has to start inactive.
    chooser.SetActive(false);

    finished._practiceButtonGO = &practice.GetGameObject();
    finished._watchButtonGO = &watch.GetGameObject();
    finished._watchButton = &watch;
    finished._watchReasonText = &reasonText;
    finished._chooserGO = &chooser;
    // Both buttons and the reason stay hidden until SetRunActions reports a best run, so a panel
    // for which it is never called offers nothing.
    practice.GetGameObject().SetActive(false);
    watch.GetGameObject().SetActive(false);
    reason.SetActive(false);
    // Shares the list that already holds the checkpoint buttons' subscriptions.
    auto& subs = finished._buttonSubscriptions;
    subs.push_back(practice.onClick.Add(finished, [&finished] { finished.PracticeButtonPressed(); }));
    subs.push_back(watch.onClick.Add(finished, [&finished] { finished.WatchButtonPressed(); }));
    subs.push_back(back.onClick.Add(finished, [&finished] { finished.CloseChooser(); }));
}

// Purely a picture and a caption: no component drives it, and LevelPanel holds it as a plain
// GameObject.
void LevelPanelPrefabs::BuildFinishedTutorial(GameObject& root) {
    PartRoot(root);
    GameObject& check = B::Child(root, "Checkmark");
    B::Place(check, kCentre, kCentre, {0.0f, 0.0f}, {140.0f, 140.0f});
    B::Icon(check, "Checkmark", ArtPalette::kGold);
    GameObject& caption = B::Child(root, "Caption");
    B::Place(caption, kCentre, kCentre, {0.0f, -110.0f}, {400.0f, 44.0f});
    B::Line(caption, LocalizationManager::LocalizedString(Texts::kTutorialFinished), 30, TextAnchor::MiddleCenter, kSoftText);
}

void LevelPanelPrefabs::BuildLeaderboard(GameObject& root) {
    // Unlike the other parts this one does not cover the panel. It is a strip along the bottom,
    // from 14 to 142 above the lower edge, and so does without PartRoot.
    B::Place(root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f}, {424.0f, 128.0f});
    auto& group = root.AddComponent<CanvasGroup>();
    // The strip's own background ignores clicks, so those that miss its buttons can reach the
    // panel's button behind it.
    B::Panel(root, kRowColor).SetRaycastTarget(false);
    Animator& animator = MenuAnimator(root, "LevelPanelLeaderboard");
    animator.SetEnabled(false);  // on only while it loads or shows

    // Friends spans x 10 to 142 and everyone 150 to 282, measured from the left; the open button
    // is measured from the right edge and takes 374 to 414 of the 424.
    Button& friends = SmallButton(root, "FriendsButton", {0.0f, 1.0f}, {0.0f, 1.0f}, {10.0f, -8.0f}, {132.0f, 34.0f},
                                  LocalizationManager::LocalizedString(Texts::kFriends).c_str(), nullptr);
    Button& everyone = SmallButton(root, "EveryoneButton", {0.0f, 1.0f}, {0.0f, 1.0f}, {150.0f, -8.0f},
                                   {132.0f, 34.0f}, LocalizationManager::LocalizedString(Texts::kEveryone).c_str(), nullptr);
    Button& open = SmallButton(root, "OpenButton", {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -8.0f}, {40.0f, 34.0f}, nullptr,
                               "Star");

    GameObject& lists = B::Child(root, "Lists");
    // The top inset of 46 clears the buttons, which end 42 below the edge. Of the strip's 128, the
    // lists get 128 - 6 - 46 = 76.
    RectTransform::Of(lists).Stretch({14.0f, 6.0f}, {-14.0f, -46.0f});
    lists.AddComponent<CanvasGroup>();
    // Names and times fill the same rectangle, aligned left and right. They need the same font
    // size and top alignment, or a score would drift away from its player's line.
    GameObject& names = B::Child(lists, "Names");
    RectTransform::Of(names).Stretch();
    Text& namesText = B::Line(names, "", 20, TextAnchor::UpperLeft);
    GameObject& times = B::Child(lists, "Times");
    RectTransform::Of(times).Stretch();
    Text& timesText = B::Line(times, "", 20, TextAnchor::UpperRight, kSoftText);
    // Lies over both lists; RefreshLeaderboardTexts shows it only while the current scope has no
    // entries.
    GameObject& empty = B::Child(lists, "Empty");
    RectTransform::Of(empty).Stretch();
    B::Line(empty, LocalizationManager::LocalizedString(Texts::kNoScores), 22, TextAnchor::MiddleCenter, kSoftText);

    GameObject& loading = B::Child(root, "Loading");
    B::Place(loading, kCentre, kCentre, {0.0f, -20.0f}, {48.0f, 48.0f});
    // Starts with an alpha of 0, so the icon is invisible until something raises it.
    B::Icon(loading, "RadialCountdown", Color(1.0f, 1.0f, 1.0f, 0.0f));

    // The score source is not set here, so Awake falls back to RequestScores unless one is
    // assigned first.
    auto& leaderboard = root.AddComponent<LevelPanelLeaderboard>();
    leaderboard._canvasGroup = &group;
    leaderboard._leaderboardNamesText = &namesText;
    leaderboard._leaderboardTimesText = &timesText;
    leaderboard._friendsButton = &friends;
    leaderboard._everyoneButton = &everyone;
    leaderboard._animator = &animator;
    leaderboard._emptyStateGO = &empty;
    auto& subs = leaderboard._buttonSubscriptions;
    // The first two only change the scope setting and the third raises the component's event; the
    // texts are refreshed through the setting, not from these lambdas.
    subs.push_back(friends.onClick.Add(leaderboard, [&leaderboard] { leaderboard.FriendsButtonPressed(); }));
    subs.push_back(everyone.onClick.Add(leaderboard, [&leaderboard] { leaderboard.EveryoneButtonPressed(); }));
    subs.push_back(open.onClick.Add(leaderboard, [&leaderboard] { leaderboard.LeaderboardButtonPressed(); }));
}

}  // namespace zorbin
