/*
 * Builds the beta test and demo menus from one common kit and registers them as scenes by name.
 * Each builder follows the same path: make the root with its backdrop, title and animator, add a
 * column of buttons, add the fader, then attach a manager and subscribe its handlers to the
 * clicks. The animator pointer made with the root is passed on to the manager. The fader has to be
 * added after the other graphics, because later siblings are drawn on top.
 */
#include "game/localization/LocalizationManager.h"
#include "game/scenes/ToolScenes.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameAudioAssets.h"
#include "game/core/GameScenesManager.h"
#include "game/tools/BetatestManager.h"
#include "game/tools/DemoMenuManager.h"
#include "game/tools/MobileDemoManager.h"
#include "game/ui/menus/MenuBuilder.h"

namespace zorbin {

namespace {

using MB = MenuBuilder;

namespace Texts {
// String-table keys.
constexpr const char* kBetatestTitle = "BetatestTitle";
constexpr const char* kStartOver = "BetatestStartOver";
constexpr const char* kContinue = "BetatestContinue";
constexpr const char* kUnlockAll = "BetatestUnlockAll";
constexpr const char* kCompleteAll = "BetatestCompleteAll";
constexpr const char* kDemoTitle = "DemoTitle";
constexpr const char* kTraining = "DemoTraining";
constexpr const char* kCompetition = "DemoCompetition";
}  // namespace Texts

constexpr glm::vec2 kButtonSize{460, 96};
// Distance between the centres of neighbouring rows. With buttons 96 high, it leaves a gap of 24.
constexpr float kButtonPitch = 120.0f;

// The screen's root: canvas, title, the fader the "FadeOut" trigger darkens, and its animator.
GameObject& ToolRoot(const char* name, const char* title, Animator*& animator) {
    // Adds an event system only when none is current, so two of them never compete for the same
    // input.
    if (!EventSystem::Current()) GameObject::Create("EventSystem").AddComponent<EventSystem>();
    GameObject& root = GameObject::Create(name);
    GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
    MB::MenuCanvas(root);
    GameObject& backdrop = MB::Child(root, "Backdrop");
    RectTransform::Of(backdrop).Stretch();
    // Created as the canvas's first child, so everything added later is drawn over it.
    Image& fill = MB::Panel(backdrop, MB::kBackground);
    fill.SetSprite(nullptr);  // square to the screen's edges
    fill.SetRaycastTarget(false);
    GameObject& heading = MB::Child(root, "Title");
    MB::Label(heading, title, 96, TextAnchor::MiddleCenter);
    MB::Place(heading, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {1000, 130});
    // Handed back through the reference parameter, because the manager that needs it is added
    // later by the caller.
    animator = &root.AddComponent<Animator>();
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    animator->LoadController("ToolMenu");
    return root;
}

// Starts transparent and ignores raycasts, so although it covers the whole screen the buttons
// beneath stay visible and clickable. Call it last, or graphics added afterwards would stay bright
// during the fade.
void AddFader(GameObject& root) {
    GameObject& fader = MB::Child(root, "Fader");
    RectTransform::Of(fader).Stretch();
    auto& image = fader.AddComponent<Image>();
    image.SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    image.SetRaycastTarget(false);
}

Button& ColumnButton(GameObject& root, const char* name, const char* caption, int row, int rows, Color color) {
    Button& button = MB::PillButton(root, name, caption, kButtonSize, color, 44);
    // Centres the column and then lowers it by 40 to leave room for the title. With four rows, row
    // 0 lands at 1.5 * 120 - 40 = 140 and row 3 at -220; with two rows they land at 20 and -100.
    // Row 0 is the top one.
    const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * kButtonPitch - 40.0f;
    MB::Place(button.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, kButtonSize);
    return button;
}

}  // namespace

void ToolScenes::Register() {
    SceneRegistry::Register(kBetatestSceneName, BuildBetatest);
    // The two demo scenes share one builder, and these lambdas fix the flag that tells them apart.
    SceneRegistry::Register(kDemoSceneName, [](Scene& s) { BuildDemo(s, false); });
    SceneRegistry::Register(kMobileDemoSceneName, [](Scene& s) { BuildDemo(s, true); });
}

void ToolScenes::BuildBetatest(Scene&) {
    Animator* animator = nullptr;
    // Keys are turned into text here, at build time, so the labels receive plain strings and not
    // keys.
    GameObject& root = ToolRoot("Betatest", LocalizationManager::LocalizedString(Texts::kBetatestTitle).c_str(), animator);
    Button& startOver = ColumnButton(root, "StartOverButton", LocalizationManager::LocalizedString(Texts::kStartOver).c_str(), 0, 4, MB::kSecondary);
    Button& cont = ColumnButton(root, "ContinueButton", LocalizationManager::LocalizedString(Texts::kContinue).c_str(), 1, 4, MB::kPrimary);
    Button& unlock = ColumnButton(root, "UnlockAllButton", LocalizationManager::LocalizedString(Texts::kUnlockAll).c_str(), 2, 4, MB::kSecondary);
    Button& complete = ColumnButton(root, "CompleteAllButton", LocalizationManager::LocalizedString(Texts::kCompleteAll).c_str(), 3, 4, MB::kSecondary);
    AddFader(root);

    auto& manager = root.AddComponent<BetatestManager>();
    manager._animator = animator;
    // The manager owns the subscriptions to handlers that capture it by reference, so neither
    // outlasts the other.
    auto& clicks = manager._buttonSubscriptions;
    clicks.push_back(startOver.onClick.Add(manager, [&manager] { manager.StartFromTheBeginningButtonPressed(); }));
    clicks.push_back(cont.onClick.Add(manager, [&manager] { manager.ContinueButtonPressed(); }));
    clicks.push_back(unlock.onClick.Add(manager, [&manager] { manager.UnlockAllButtonPressed(); }));
    clicks.push_back(complete.onClick.Add(manager, [&manager] { manager.CompleteAllButtonPressed(); }));
}

// The flag changes only the root's name and the demo type given to the manager. Layout, captions
// and handlers are the same for both.
void ToolScenes::BuildDemo(Scene&, bool mobile) {
    Animator* animator = nullptr;
    GameObject& root = ToolRoot(mobile ? "MobileDemo" : "Demo", LocalizationManager::LocalizedString(Texts::kDemoTitle).c_str(), animator);
    Button& training = ColumnButton(root, "TrainingButton", LocalizationManager::LocalizedString(Texts::kTraining).c_str(), 0, 2, MB::kSecondary);
    Button& competition = ColumnButton(root, "CompetitionButton", LocalizationManager::LocalizedString(Texts::kCompetition).c_str(), 1, 2, MB::kPrimary);
    GameObject& best = MB::Child(root, "PrevBestTime");
    // Starts empty. The manager gets the pointer below and can write the previous best time into
    // it.
    Text& bestText = MB::Label(best, "", 40, TextAnchor::MiddleCenter, MB::kSoftText);
    MB::Place(best, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 60}, {1000, 120});
    AddFader(root);

    auto& manager = root.AddComponent<DemoMenuManager>();
    manager._animator = animator;
    manager._prevBestTimeText = &bestText;
    // Tells the manager which variant it is serving, as both scenes use the same component.
    manager._demoType = mobile ? DemoMenuManager::DemoTypeEnum::Mobile : DemoMenuManager::DemoTypeEnum::Desktop;
    manager._hideCursor = true;
    auto& clicks = manager._buttonSubscriptions;
    clicks.push_back(training.onClick.Add(manager, [&manager] { manager.TrainingButtonPressed(); }));
    clicks.push_back(competition.onClick.Add(manager, [&manager] { manager.CompetitionButtonPressed(); }));
}

}  // namespace zorbin
