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
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/regional/InitContorller.h"
#include "game/regional/PrivacyContorller.h"
#include "game/scenes/ControlsScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/PlaceholderScreen.h"
#include "game/ui/menus/RateOnTheAppStoreMenuSetup.h"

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

}  // namespace

void RegisterGameScenes() {
    // Build order: the consent gate first, then the intro.
    SceneRegistry::Register("Consent", [](Scene&) {
        ControlBindings::Apply();  // the first scene of a start: the player's keys from here on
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
    Placeholder(GSM::kHintMenuSceneName, 1.5f, [] { GSM::LoadSceneAfterDelay(MainGameSceneLoader::HintNextScene(), 0.4f); });
    Placeholder(GSM::kSettingsSceneName, 1.0f, [] { GSM::TransitionToScene(GSM::kMainMenuSceneName, 0.4f); });
    Placeholder(GSM::kHelpSceneName, 1.0f, [] { GSM::TransitionToScene(GSM::kSettingsSceneName, 0.4f); });
    Placeholder(GSM::kCreditsSceneName, 1.0f, [] { GSM::TransitionToScene(GSM::kSettingsSceneName, 0.4f); });
    // Stands in for the review request, which marks the request shown when it opens.
    Placeholder(GSM::kRateOnTheAppStoreSceneName, 1.0f, [] {
        RateOnTheAppStoreManager::MarkRequestWasShown();
        GSM::LoadSceneAfterDelay(RateOnTheAppStoreMenuSetup::NextSceneName(), 0.4f);
    });
    SceneRegistry::Register(GSM::kMainGameSceneName, [](Scene& s) { MainScene::Build(s); });
    // After the authored build order, which it leaves as it is.
    SceneRegistry::Register(ControlsScene::kSceneName, [](Scene& s) { ControlsScene::Build(s); });
    LevelSceneBuilder::RegisterResolver();
}

}  // namespace zorbin
