#pragma once

namespace zorbin {

class GameObject;
class SettingsMenuManager;

// The settings screen built in code: a column of switches, sliders and choices, the buttons to
// the other screens and the reset dialogue.
class SettingsPrefabs final {
public:
    static constexpr float kReferenceSize = 720.0f;
    static constexpr float kColumnWidth = 680.0f;
    static constexpr float kRowHeight = 52.0f;

    static SettingsMenuManager& BuildScreen(GameObject& root);
};

}  // namespace zorbin
