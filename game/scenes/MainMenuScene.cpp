/*
 * Builds the main menu as two halves that meet only on screen: a small 3D stage with floor,
 * character and camera, and a canvas of buttons over it. Every object is made in code, so the
 * build order is also the wiring order: the event system comes first because the achievements list
 * and the menu manager both take a pointer to it, and the manager comes last because it needs the
 * animator, buttons and list. At run time a click travels from a button through a stored
 * subscription into the manager.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtMaterials.h"
#include "game/art/PlatformArt.h"
#include "game/art/ZorbinArt.h"
#include "game/audio/GameAudioAssets.h"
#include "game/effects/CharacterColors.h"
#include "game/effects/CharacterRig.h"
#include "game/gameplay/PlayerColor.h"
#include "game/regional/FunctionBtn.h"
#include "game/ui/menus/AchievementsList.h"
#include "game/ui/menus/MainMenuCharacterController.h"
#include "game/ui/menus/MainMenuManager.h"
#include "game/ui/menus/MenuCameraFit.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/OrientationLayout.h"

namespace zorbin {

namespace {

using MB = MenuBuilder;
using P = OrientationLayout::Placement;

// The texts this screen shows, in one place until the string tables replace them.
namespace Texts {
constexpr const char* kTitle = "ZORBIN";
constexpr const char* kStart = "PLAY";
}  // namespace Texts

// Three times the 0.25 radius the playable character uses. It feeds only the art builder here; the
// stage adds no collider or body.
constexpr float kZorbinRadius = 0.75f;

// Stands the character at the origin. The floor is centred at -0.3, half its 0.6 height, which
// puts the top of a centred shape at y = 0.
void BuildStage() {
    GameObject& floor = GameObject::Create("Floor");
    floor.SetTag("NeutralGround");
    floor.GetTransform().SetPosition({0.0f, -0.3f, 0.0f});
    PlatformShape shape;
    shape.size = {7.0f, 0.6f};
    PlatformArt::Decorate(floor, shape);

    GameObject& zorbin = GameObject::Create("MenuZorbin");
    // Inactive while wiring, so every part wakes with its references set.
    zorbin.SetActive(false);
    zorbin.GetTransform().SetEulerAngles({0.0f, -25.0f, 0.0f});
    ZorbinParts parts = ZorbinArt::Build(zorbin, kZorbinRadius);
    if (parts.skateboard) parts.skateboard->SetActive(true);
    // One PlayerColor is shared by the tint and the character controller below, so both work from
    // the same colour state.
    auto& color = zorbin.AddComponent<PlayerColor>();
    auto& animator = zorbin.AddComponent<Animator>();
    // Unscaled time keeps the character moving even if the game's time scale is still slowed or
    // zero when the menu opens.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController(CharacterRig::kControllerName);
    auto& tint = zorbin.AddComponent<CharacterColors>();
    tint._redMaterial = ZorbinArt::BodyLook(ZorbinColor::Red);
    tint._blueMaterial = ZorbinArt::BodyLook(ZorbinColor::Blue);
    tint._playerColor = &color;
    // The tint takes the material already on the body renderer, so the art has to be built before
    // this. The body renderer is required, while the skateboard is optional.
    tint._zorbinMaterial = parts.bodyRenderer->GetMaterial();
    zorbin.AddComponent<MainMenuCharacterController>()._playerColor = &color;
    zorbin.SetActive(true);

    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.GetTransform().SetPosition({0.0f, 1.9f, -8.0f});
    camGo.GetTransform().SetEulerAngles({9.0f, 0.0f, 0.0f});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetFieldOfView(40.0f);
    camGo.AddComponent<MenuCameraFit>();
    cam.SetNearClipPlane(0.3f);
    cam.SetFarClipPlane(100.0f);
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(MB::kBackground);
}

}  // namespace

void MainMenuScene::Build(Scene&) {
    GameObject& events = GameObject::Create("EventSystem");
    EventSystem& eventSystem = events.AddComponent<EventSystem>();
    BuildStage();

    GameObject& root = GameObject::Create("MainMenu");
    GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
    MB::MenuCanvas(root);
    // The group covers only what hangs under Content. The achievements view is a child of the root
    // instead, so fading or blocking the group leaves the view alone.
    GameObject& content = MB::Child(root, "Content");
    RectTransform::Of(content).Stretch();
    content.AddComponent<CanvasGroup>();
    auto& layout = content.AddComponent<OrientationLayout>();

    GameObject& title = MB::Child(content, "Title");
    MB::Label(title, Texts::kTitle, 120, TextAnchor::MiddleCenter);
    // Each Add gives two placements, one per orientation, as anchor, pivot, offset and size. The
    // title hangs 36 units below the top edge in the first and 150 in the second, where it also
    // narrows from 900 to 700.
    layout.Add(RectTransform::Of(title), P{{0.5f, 1}, {0.5f, 1}, {0, -36}, {900, 150}},
               P{{0.5f, 1}, {0.5f, 1}, {0, -150}, {700, 150}});

    Button& start = MB::PillButton(content, "StartButton", Texts::kStart, {380, 110}, MB::kPrimary, 54);
    layout.Add(RectTransform::Of(start.GetGameObject()), P{{0.5f, 0}, {0.5f, 0}, {0, 110}, {380, 110}},
               P{{0.5f, 0}, {0.5f, 0}, {0, 210}, {460, 130}});

    Button& settings = MB::RoundButton(content, "SettingsButton", "Gear", 96, MB::kSecondary);
    layout.Add(RectTransform::Of(settings.GetGameObject()), P{{1, 1}, {1, 1}, {-32, -32}, {96, 96}},
               P{{1, 1}, {1, 1}, {-32, -32}, {96, 96}});
    Button& achievements = MB::RoundButton(content, "AchievementsButton", "Trophy", 96, MB::kSecondary);
    // Clears the settings button, whose left edge is 32 + 96 = 128 units from the right side.
    // Starting at 148 leaves a gap of 20.
    layout.Add(RectTransform::Of(achievements.GetGameObject()), P{{1, 1}, {1, 1}, {-148, -32}, {96, 96}},
               P{{1, 1}, {1, 1}, {-148, -32}, {96, 96}});

    FunctionBtn::Build(content);

    auto& animator = root.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("MainMenu");

    GameObject& listGo = MB::Child(root, "AchievementsView");
    AchievementsList& list = AchievementsList::Build(listGo);
    list._eventSystem = &eventSystem;

    auto& menu = root.AddComponent<MainMenuManager>();
    menu._animator = &animator;
    menu._startButton = &start;
    menu._gameCenterButton = &achievements;
    menu._achievementsList = &list;
    menu._eventSystem = &eventSystem;
    // The menu itself stores the subscriptions, so they live as long as the component whose
    // reference the lambdas capture.
    auto& clicks = menu._buttonSubscriptions;
    clicks.push_back(start.onClick.Add(menu, [&menu] { menu.StartButtonPressed(); }));
    clicks.push_back(settings.onClick.Add(menu, [&menu] { menu.SettingsButtonPressed(); }));
    clicks.push_back(achievements.onClick.Add(menu, [&menu] { menu.GameCenterButtonPressed(); }));
}

}  // namespace zorbin
