#include "game/ui/menus/SettingsMenuManager.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/regional/PrivacyContorller.h"
#include "game/services/GameCenterManager.h"

namespace zorbin {

namespace {

using GSM = GameScenesManager;

void PlayMove() {
    if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayMenuMoveTransition();
}

void Select(const Handle<Selectable>& s) {
    if (Selectable* selectable = s.Get()) selectable->Select();
}

}  // namespace

void SettingsMenuManager::Start() {
    PlayMove();
    auto bind = [this](Handle<Button>& button, Subscription& slot, auto fn) {
        if (Button* b = button.Get()) slot = b->onClick.Add(*this, fn);
    };
    bind(_backButton, _back, [this] { BackButtonPressed(); });
    bind(_creditsButton, _credits, [this] { CreditsButtonPressed(); });
    bind(_helpButton, _help, [this] { HelpButtonPressed(); });
    bind(_controlsButton, _controls, [this] { ControlsButtonPressed(); });
    bind(_resetProgressButton, _resetProgress, [this] { ResetProgressButtonPressed(); });
    bind(_dialogueYesButton, _yes, [this] { ResetDialogueButtonPressed(true); });
    bind(_dialogueNoButtonClick, _no, [this] { ResetDialogueButtonPressed(false); });
    Select(_firstSelected);
}

void SettingsMenuManager::Update() {
    if (_leaving || !Input::GetButtonDown("Cancel")) return;
    if (ResetDialogueShown()) ResetDialogueButtonPressed(false);
    else BackButtonPressed();
}

bool SettingsMenuManager::ResetDialogueShown() const {
    GameObject* dialogue = _resetDialogue.Get();
    return dialogue && dialogue->ActiveSelf();
}

void SettingsMenuManager::Leave(const char* sceneName) {
    if (_leaving) return;
    _leaving = true;
    PlayMove();
    GSM::TransitionToScene(sceneName, kTransitionDuration);
}

void SettingsMenuManager::BackButtonPressed() { Leave(GSM::kMainMenuSceneName); }
void SettingsMenuManager::CreditsButtonPressed() { Leave(GSM::kCreditsSceneName); }
void SettingsMenuManager::HelpButtonPressed() { Leave(GSM::kHelpSceneName); }

void SettingsMenuManager::ControlsButtonPressed() {
    // The remapping screen is optional in a build: without it the button does nothing.
    if (SceneRegistry::Find(kControlsSceneName)) Leave(kControlsSceneName);
}

void SettingsMenuManager::ResetProgressButtonPressed() {
    if (GameObject* dialogue = _resetDialogue.Get()) dialogue->SetActive(true);
    Select(_dialogueNoButton);
}

void SettingsMenuManager::ResetDialogueButtonPressed(bool reset) {
    if (reset) ResetAllProgress();
    if (GameObject* dialogue = _resetDialogue.Get()) dialogue->SetActive(false);
    Select(_resetButton);
}

void SettingsMenuManager::ResetAllProgress() {
    // The progress reset empties the whole preference store; what belongs to the device rather
    // than to the player's progress is put back.
    static constexpr std::array kKept = {
        LocalSettings::kLevelSelelectionLeaderboardScopeKey, LocalSettings::kMusicVolumeKey,
        LocalSettings::kSoundVolumeKey, LocalSettings::kGraphicsQualityKey, LocalSettings::kScreenRecordingKey,
        LocalSettings::kFlipControlsKey, LocalSettings::kLanguageKey, LocalSettings::kColorPaletteKey,
        PrivacyContorller::kPrivacyKey,
    };
    PreferenceStore& store = PreferenceStore::Shared();
    std::vector<std::pair<std::string, PreferenceValue>> kept;
    for (const char* key : kKept)
        if (auto it = store.Values().find(key); it != store.Values().end()) kept.emplace_back(it->first, it->second);
    if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
    else store.DeleteAll();
    if (GameCenterManager* gc = GameCenterManager::Instance()) gc->ResetAchievements();
    for (auto& [key, value] : kept) {
        if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
    store.Save();
}

}  // namespace zorbin
