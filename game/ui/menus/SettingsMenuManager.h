#pragma once

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Button;
class GameObject;
class Selectable;
class Text;

// The settings menu: the way back, to the credits, help and controls screens, and the reset of
// all progress behind its confirmation dialogue. Esc / B closes the dialogue, else goes back.
class SettingsMenuManager final : public Component {
public:
    static constexpr const char* kControlsSceneName = "Controls";
    static constexpr float kTransitionDuration = 0.4f;

    void Start() override;
    void Update() override;

    void BackButtonPressed();
    void ResetProgressButtonPressed();
    void ResetDialogueButtonPressed(bool reset);
    void CreditsButtonPressed();
    void HelpButtonPressed();
    void ControlsButtonPressed();
    void MoreGamesButtonPressed() {}
    // The whole progress to and from the data folder's exports/progress.json; the result shows
    // as one line under the buttons.
    void ExportButtonPressed();
    void ImportButtonPressed();

    static std::filesystem::path TransferFile();

    bool ResetDialogueShown() const;

    // Deletes progress, achievements and the review-request state; the device settings and the
    // consent choice stay.
    static void ResetAllProgress();

    Handle<GameObject> _resetDialogue;
    Handle<Selectable> _firstSelected;
    Handle<Selectable> _resetButton;
    Handle<Selectable> _dialogueNoButton;
    Handle<Button> _backButton, _creditsButton, _helpButton, _controlsButton, _resetProgressButton;
    Handle<Button> _dialogueYesButton, _dialogueNoButtonClick;
    Handle<Button> _exportButton, _importButton;
    Handle<Text> _transferText;

private:
    void Leave(const char* sceneName);
    void ShowTransferResult(const char* key);

    Subscription _back, _credits, _help, _controls, _resetProgress, _yes, _no, _export, _import;
    bool _leaving = false;
};

}  // namespace zorbin
