/*
 * Ties scene names to the functions that build them. RegisterGameScenes fills the registry once;
 * the builders run later, when a scene is built, and only then read shared state such as the scene
 * to show after consent. That name sits in one slot, written by SetSceneAfterConsent and read by
 * the consent builder, so it has to be set before the consent scene is built. The name lists give
 * the scenes a run may start at.
 */
#include "game/scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameAudioAssets.h"
#include "game/core/GameScenesManager.h"
#include "game/core/IntroController.h"
#include "game/core/MainGameSceneLoader.h"
#include "game/data/ControlBindings.h"
#include "game/data/GameDataManager.h"
#include "game/regional/InitContorller.h"
#include "game/regional/PrivacyContorller.h"
#include "game/scenes/ControlsScene.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ToolScenes.h"
#include "game/scenes/WorldSelectionScene.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/menus/HintMenuSetup.h"
#include "game/ui/menus/InfoScreenPrefabs.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/RateOnTheAppStoreMenuSetup.h"
#include "game/ui/menus/SettingsPrefabs.h"

namespace zorbin {

namespace {

using GSM = GameScenesManager;

// Built on the first call, so the setter and the getter share one valid string, empty until set,
// whichever of them runs first.
std::string& SceneAfterConsentSlot() {
    static std::string name;
    return name;
}

// A menu screen built in code: its event system, the menu music and the screen itself.
void MenuScreen(const char* name, void (*build)(GameObject&)) {
    // The lambda keeps the pointer in `name`, not a copy of the text, so pass a literal or
    // constant that outlives the registration.
    SceneRegistry::Register(name, [name, build](Scene&) {
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& root = GameObject::Create(name);
        GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
        build(root);
    });
}

}  // namespace

const std::vector<std::string>& MenuPathSceneNames() {
    static const std::vector<std::string> names = {
        kIntroSceneName,          GSM::kMainMenuSceneName, GSM::kWorldSelectionSceneName, GSM::kLevelSelectionSceneName,
        GSM::kSettingsSceneName,  GSM::kHelpSceneName,     GSM::kCreditsSceneName, ControlsScene::kSceneName,
    };
    return names;
}

// The menu path's eight names come first, then three tool scenes, eleven in all; a name added to
// the menu path turns up here too. The list is put together once, on the first call.
const std::vector<std::string>& StartSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = MenuPathSceneNames();
        all.insert(all.end(), {ToolScenes::kBetatestSceneName, ToolScenes::kDemoSceneName,
                               ToolScenes::kMobileDemoSceneName});
        return all;
    }();
    return names;
}

// Replaces the earlier choice; a call made after the consent scene is built no longer affects that
// scene.
void SetSceneAfterConsent(std::string name) { SceneAfterConsentSlot() = std::move(name); }

const std::string& SceneAfterConsent() { return SceneAfterConsentSlot(); }

// The order of these calls is the build order. With no scene set after consent, the gate goes on
// to the next one in that order, so the intro must stay directly behind it.
void RegisterGameScenes() {
    // Build order: the consent gate first, then the intro.
    SceneRegistry::Register("Consent", [](Scene&) {
        ControlBindings::Apply();  // the first scene of a start: the player's keys from here on
        PrivacyContorller::RegisterPrefab();
        // Adds an event system only if none is current, whereas MenuScreen creates one without
        // asking.
        if (!EventSystem::Current()) GameObject::Create("EventSystem").AddComponent<EventSystem>();
        IntroScene::BuildStill(GameObject::Create("Backdrop"));
        auto& init = GameObject::Create("Canvas").AddComponent<InitContorller>();
        init.privacyPrefab = PrivacyContorller::kPrefabName;
        // Read while the scene is being built, not at registration, so SetSceneAfterConsent may be
        // called after RegisterGameScenes.
        init.nextSceneName = SceneAfterConsent();
    });
    SceneRegistry::Register(kIntroSceneName, IntroScene::Build);
    SceneRegistry::Register(GSM::kMainMenuSceneName, MainMenuScene::Build);
    SceneRegistry::Register(GSM::kWorldSelectionSceneName, WorldSelectionScene::Build);
    SceneRegistry::Register(GSM::kLevelSelectionSceneName, [](Scene& s) { LevelSelectionScene::Build(s); });
    LevelCompleteScene::Register();
    MenuScreen(GSM::kHintMenuSceneName, InfoScreenPrefabs::BuildHint);
    // MenuScreen takes a plain function pointer, so a lambda passed to it must capture nothing.
    MenuScreen(GSM::kSettingsSceneName, [](GameObject& root) { SettingsPrefabs::BuildScreen(root); });
    MenuScreen(GSM::kHelpSceneName, InfoScreenPrefabs::BuildHelp);
    MenuScreen(GSM::kCreditsSceneName, InfoScreenPrefabs::BuildCredits);
    MenuScreen(GSM::kRateOnTheAppStoreSceneName, InfoScreenPrefabs::BuildRateRequest);
    SceneRegistry::Register(GSM::kMainGameSceneName, [](Scene& s) { MainScene::Build(s); });
    ToolScenes::Register();
    // After the authored build order, which it leaves as it is.
    SceneRegistry::Register(ControlsScene::kSceneName, [](Scene& s) { ControlsScene::Build(s); });
    // Levels have no entry of their own in this list; scenes that come from level files go through
    // the resolver.
    LevelSceneBuilder::RegisterResolver();
}

}  // namespace zorbin
