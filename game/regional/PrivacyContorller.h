#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Button;
class CanvasGroup;
class GameObject;

// The personal-information protection policy: asks for consent at the first launch, or
// shows the text read-only from the privacy button.
class PrivacyContorller final : public Component {
public:
    static constexpr const char* kPrivacyKey = "isPrivacy";
    static constexpr const char* kPrefabName = "PrivacyScreen";
    static constexpr int kParagraphs = 9;

    PrivacyContorller();

    void Awake() override;
    void Start() override;
    // Keyboard and pad: Esc / B closes the read-only screen (the consent itself needs a choice).
    void Update() override;

    // true: read-only (only the continue button); false: consent (accept and refuse).
    void ShowInit(bool isAactive);
    void Click_YesBtn();
    void Click_NoBtn();
    void Click_ContinueBtn();
    void NextScene();

    // Registers the screen (PrivacyScreenBuilder) as the template kPrefabName.
    static void RegisterPrefab();

    GameObject* yesBtn = nullptr;
    GameObject* noBtn = nullptr;
    GameObject* continueBtn = nullptr;
    GameObject* content = nullptr;
    GameObject* loadTips = nullptr;
    CanvasGroup* contengGroup = nullptr;
    std::string str1, str2, str3, str4, str5, str6, str7, str8, str9;

private:
    Routine Reveal();
    // The screen's main button takes the focus once the text shows, so Enter chooses it.
    void FocusMainButton();

    bool _readOnly = false;
    std::array<std::string*, kParagraphs> Paragraphs();

    Subscription _yesClick;
    Subscription _noClick;
    Subscription _continueClick;
};

}  // namespace zorbin
