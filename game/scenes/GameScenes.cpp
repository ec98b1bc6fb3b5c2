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
#include "game/data/GameDataManager.h"
#include "game/regional/InitContorller.h"
#include "game/regional/PrivacyContorller.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/PlaceholderScreen.h"
#include "game/ui/menus/InfoScreenPrefabs.h"
#include "game/ui/menus/SettingsPrefabs.h"

namespace zorbin {

namespace {

using GSM = GameScenesManager;

// Stands in for the world selection until it is built: the world of the last played level, or
// the next one once that world's last level is finished; its last played level, else level 0.
void OpenLevelSelectionOfLastWorld() {
    GameDataManager* data = GameDataManager::Instance();
    int world = 0, level = 0;
    if (data) {
        // Numbers outside the authored data go on as they are: the level selection clamps them.
        world = data->LastPlayedWorldNumForCurrentPlayer();
        level = data->LastPlayedLevelNumForCurrentPlayer();
        if (world >= 0 && world + 1 < data->NumberOfWorlds()) {
            const int last = data->WorldStaticData(world).NumberOfLevels() - 1;
            if (last >= 0 && data->LevelDynamicDataForCurrentPlayer(world, last).IsFinished()) {
                ++world;
                level = 0;
            }
        }
    }
    LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, world, level);
    GSM::TransitionToScene(GSM::kLevelSelectionSceneName, 0.4f);
}

void Placeholder(const char* name, float delay, std::function<void()> next, bool menuMusic = true) {
    SceneRegistry::Register(name, [name, delay, next, menuMusic](Scene&) {
        GameObject& go = GameObject::Create(name);
        if (menuMusic) GameAudioAssets::AddMusicStarter(go, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
        // The screen's name in the middle, so that the pause between levels says where the game is.
        go.AddComponent<Canvas>().SetReferenceResolution({1280.0f, 720.0f});
        RectTransform::Of(go).Stretch();
        GameObject& label = GameObject::Create("Name");
        label.GetTransform().SetParent(&go.GetTransform(), false);
        RectTransform::Of(label).Stretch();
        auto& text = label.AddComponent<Text>();
        text.SetText(name);
        text.SetFontSize(48);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetColor(Color(1.0f, 1.0f, 1.0f, 0.7f));
        auto& screen = go.AddComponent<PlaceholderScreen>();
        screen._delay = delay;
        screen._continue = next;
    });
}

// A menu screen built in code: its event system, the menu music and the screen itself.
void MenuScreen(const char* name, void (*build)(GameObject&)) {
    SceneRegistry::Register(name, [name, build](Scene&) {
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& root = GameObject::Create(name);
        GameAudioAssets::AddMusicStarter(root, {GameAudioAssets::kMenuMusic}, GameAudioAssets::kMenuMusicVolume, true);
        build(root);
    });
}

}  // namespace

void RegisterGameScenes() {
    // Build order: the consent gate first, then the intro.
    SceneRegistry::Register("Consent", [](Scene&) {
        PrivacyContorller::RegisterPrefab();
        if (!EventSystem::Current()) GameObject::Create("EventSystem").AddComponent<EventSystem>();
        auto& init = GameObject::Create("Canvas").AddComponent<InitContorller>();
        init.privacyPrefab = PrivacyContorller::kPrefabName;
    });
    SceneRegistry::Register("Intro", [](Scene&) { GameObject::Create("Intro").AddComponent<IntroController>(); });
    Placeholder(GSM::kMainMenuSceneName, 1.5f, [] { GSM::TransitionToScene(GSM::kWorldSelectionSceneName, 0.4f); });
    Placeholder(GSM::kWorldSelectionSceneName, 1.0f, [] { OpenLevelSelectionOfLastWorld(); });
    SceneRegistry::Register(GSM::kLevelSelectionSceneName, [](Scene& s) { LevelSelectionScene::Build(s); });
    LevelCompleteScene::Register();
    MenuScreen(GSM::kHintMenuSceneName, InfoScreenPrefabs::BuildHint);
    MenuScreen(GSM::kSettingsSceneName, [](GameObject& root) { SettingsPrefabs::BuildScreen(root); });
    MenuScreen(GSM::kHelpSceneName, InfoScreenPrefabs::BuildHelp);
    MenuScreen(GSM::kCreditsSceneName, InfoScreenPrefabs::BuildCredits);
    MenuScreen(GSM::kRateOnTheAppStoreSceneName, InfoScreenPrefabs::BuildRateRequest);
    SceneRegistry::Register(GSM::kMainGameSceneName, [](Scene& s) { MainScene::Build(s); });
    LevelSceneBuilder::RegisterResolver();
}

}  // namespace zorbin
