/*
 * Runs the settings screen from button clicks and the Cancel input. Start ties the buttons to
 * handlers, which leave for another scene, move progress to or from a file, or open and answer the
 * reset dialogue. Scene changes pass through Leave, whose _leaving flag lets just one through.
 * Cancel answers No while the dialogue is active and goes back otherwise. The handles must be
 * filled before Start runs, because a button missing then is not bound later.
 */
#include "game/ui/menus/SettingsMenuManager.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/audio/MenuSoundManager.h"
#include "game/core/GameScenesManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/regional/PrivacyContorller.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/GameCenterManager.h"
#include "game/services/LocalGameService.h"
#include "game/services/ProgressTransfer.h"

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
        // The subscription is kept in a member, so it lasts as long as this component; an empty
        // handle is skipped.
        if (Button* b = button.Get()) slot = b->onClick.Add(*this, fn);
    };
    bind(_backButton, _back, [this] { BackButtonPressed(); });
    bind(_creditsButton, _credits, [this] { CreditsButtonPressed(); });
    bind(_helpButton, _help, [this] { HelpButtonPressed(); });
    bind(_controlsButton, _controls, [this] { ControlsButtonPressed(); });
    bind(_resetProgressButton, _resetProgress, [this] { ResetProgressButtonPressed(); });
    bind(_dialogueYesButton, _yes, [this] { ResetDialogueButtonPressed(true); });
    // The prefab code stores the same No button twice: this handle is for its click,
    // _dialogueNoButton for the focus.
    bind(_dialogueNoButtonClick, _no, [this] { ResetDialogueButtonPressed(false); });
    bind(_exportButton, _export, [this] { ExportButtonPressed(); });
    bind(_importButton, _import, [this] { ImportButtonPressed(); });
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

// The first call wins: pressing Back during the 0.4 transition to the credits does nothing, since
// _leaving is not reset here.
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

// A store file at data/prefs.json gives data/exports/progress.json.
std::filesystem::path SettingsMenuManager::TransferFile() {
    return PreferenceStore::Shared().FilePath().parent_path() / "exports" / "progress.json";
}

void SettingsMenuManager::ShowTransferResult(const char* key) {
    if (Text* t = _transferText.Get()) t->SetText(LocalizationManager::LocalizedString(key));
}

void SettingsMenuManager::ExportButtonPressed() {
    // What is in memory first, so the file holds the progress as the player sees it.
    if (GameDataManager* data = GameDataManager::Instance()) data->Save();
    const std::filesystem::path file = TransferFile();
    std::error_code ec;
    // With an error code the call reports failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (ec) error = file.parent_path().string() + ": cannot be made (" + ec.message() + ")";
    if (!ec && ProgressTransfer::Export(file, error)) {
        Log::Info("Settings: the progress was exported to " + file.string());
        ShowTransferResult("SettingsExportDone");
        return;
    }
    Log::Warning("Settings: " + error);
    ShowTransferResult("SettingsExportFailed");
}

void SettingsMenuManager::ImportButtonPressed() {
    const std::filesystem::path file = TransferFile();
    std::string error;
    // A failed import returns before the progress in memory is reloaded, so the running game keeps
    // what it had.
    if (!ProgressTransfer::Import(file, error)) {
        Log::Warning("Settings: " + error);
        ShowTransferResult("SettingsImportFailed");
        return;
    }
    // The import wrote both files; what is in memory would overwrite them at the next save.
    if (GameDataManager* data = GameDataManager::Instance()) data->ReloadProgress();
    if (LocalGameService* service = LocalGameService::Instance()) service->Reopen();
    Log::Info("Settings: the progress was imported from " + file.string());
    ShowTransferResult("SettingsImportDone");
}

void SettingsMenuManager::ResetProgressButtonPressed() {
    // The dialogue goes on first because No sits inside it; focus on No keeps a stray confirm
    // press from erasing progress.
    if (GameObject* dialogue = _resetDialogue.Get()) dialogue->SetActive(true);
    Select(_dialogueNoButton);
}

void SettingsMenuManager::ResetDialogueButtonPressed(bool reset) {
    if (reset) ResetAllProgress();
    if (GameObject* dialogue = _resetDialogue.Get()) dialogue->SetActive(false);
    // The focused answer has just been switched off with the dialogue, so the focus goes back to
    // the button that opened it.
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
    // Holds copies, not iterators, since the reset empties the map they would point into. A key
    // with no stored value is left out and so is not written back.
    std::vector<std::pair<std::string, PreferenceValue>> kept;
    for (const char* key : kKept)
        if (auto it = store.Values().find(key); it != store.Values().end()) kept.emplace_back(it->first, it->second);
    if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
    else store.DeleteAll();
    if (GameCenterManager* gc = GameCenterManager::Instance()) gc->ResetAchievements();
    for (auto& [key, value] : kept) {
        // Each value goes back under its own type. The last branch takes the rest as strings; a
        // further type in PreferenceValue would make std::get throw.
        if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
    // Saved only after the kept values are back, so this write holds them too.
    store.Save();
}

}  // namespace zorbin
