#pragma once

namespace zorbin {

class GameObject;

// The consent screen's hierarchy: a dimmed full-screen backdrop with a card holding the
// title, the policy column in a scroll view (mouse wheel and drag), its scroll bar, the
// loading hint and the accept, refuse and close buttons. As authored it is in the
// first-start mode: accept and refuse shown, close hidden.
class PrivacyScreenBuilder final {
public:
    static constexpr const char* kTitle = "PrivacyTitle";
    static constexpr const char* kSubtitle = "PrivacySubtitle";
    static constexpr const char* kLoadTips = "PrivacyLoadTips";
    static constexpr const char* kAcceptLabel = "PrivacyAccept";
    static constexpr const char* kRefuseLabel = "PrivacyRefuse";
    static constexpr const char* kCloseLabel = "PrivacyClose";
    static constexpr int kParagraphFontSize = 21;
    static constexpr float kWheelStep = 64.0f;  // canvas units per wheel notch: about two lines

    static void Build(GameObject& root);
};

}  // namespace zorbin
