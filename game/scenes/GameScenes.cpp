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
#include "game/core/MainGameSceneLoader.h"
#include "game/data/GameDataManager.h"
#include "game/data/RateOnTheAppStoreManager.h"
#include "game/regional/InitContorller.h"
#include "game/regional/PrivacyContorller.h"
#include "game/scenes/IntroScene.h"
#include "game/scenes/LevelCompleteScene.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/scenes/LevelSelectionScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/PlaceholderScreen.h"
#include "game/scenes/WorldSelectionScene.h"
#include "game/ui/hud/LevelCompleteSetup.h"
#include "game/ui/menus/HintMenuSetup.h"
#include "game/ui/menus/LevelSelectionSetup.h"
#include "game/ui/menus/RateOnTheAppStoreMenuSetup.h"

namespace zorbin {

namespace {

using GSM = GameScenesManager;

std::string& SceneAfterConsentSlot() {
    static std::string name;
    return name;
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

const std::vector<std::string>& MenuPathSceneNames() {
    static const std::vector<std::string> names = {
        kIntroSceneName,          GSM::kMainMenuSceneName, GSM::kWorldSelectionSceneName, GSM::kLevelSelectionSceneName,
        GSM::kSettingsSceneName,  GSM::kHelpSceneName,     GSM::kCreditsSceneName,
    };
    return names;
}

void SetSceneAfterConsent(std::string name) { SceneAfterConsentSlot() = std::move(name); }

const std::string& SceneAfterConsent() { return SceneAfterConsentSlot(); }

void RegisterGameScenes() {
    // Build order: the consent gate first, then the intro.
    SceneRegistry::Register("Consent", [](Scene&) {
        PrivacyContorller::RegisterPrefab();
        if (!EventSystem::Current()) GameObject::Create("EventSystem").AddComponent<EventSystem>();
        IntroScene::BuildStill(GameObject::Create("Backdrop"));
        auto& init = GameObject::Create("Canvas").AddComponent<InitContorller>();
        init.privacyPrefab = PrivacyContorller::kPrefabName;
        init.nextSceneName = SceneAfterConsent();
    });
    SceneRegistry::Register(kIntroSceneName, IntroScene::Build);
    SceneRegistry::Register(GSM::kMainMenuSceneName, MainMenuScene::Build);
    SceneRegistry::Register(GSM::kWorldSelectionSceneName, WorldSelectionScene::Build);
    SceneRegistry::Register(GSM::kLevelSelectionSceneName, [](Scene& s) { LevelSelectionScene::Build(s); });
    LevelCompleteScene::Register();
    Placeholder(GSM::kHintMenuSceneName, 1.5f, [] { GSM::LoadSceneAfterDelay(HintMenuSetup::NextSceneName(), 0.4f); });
    Placeholder(GSM::kSettingsSceneName, 1.0f, [] { GSM::TransitionToScene(GSM::kMainMenuSceneName, 0.4f); });
    Placeholder(GSM::kHelpSceneName, 1.0f, [] { GSM::TransitionToScene(GSM::kSettingsSceneName, 0.4f); });
    Placeholder(GSM::kCreditsSceneName, 1.0f, [] { GSM::TransitionToScene(GSM::kSettingsSceneName, 0.4f); });
    // Stands in for the review request, which marks the request shown when it opens.
    Placeholder(GSM::kRateOnTheAppStoreSceneName, 1.0f, [] {
        RateOnTheAppStoreManager::MarkRequestWasShown();
        const std::string& next = RateOnTheAppStoreMenuSetup::NextSceneName();
        GSM::LoadSceneAfterDelay(next.empty() ? GSM::kLevelSelectionSceneName : next, 0.4f);
    });
    SceneRegistry::Register(GSM::kMainGameSceneName, [](Scene& s) { MainScene::Build(s); });
    LevelSceneBuilder::RegisterResolver();
}

}  // namespace zorbin
