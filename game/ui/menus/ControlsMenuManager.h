#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/input/Gamepad.h"
#include "game/data/ControlBindings.h"

namespace zorbin {

class EventSystem;
class Text;

// The controls screen: one row per action with its keys and its pad buttons. Choosing a key
// or a pad field waits for the next key or pad button, which becomes the action's; Esc cancels
// the wait. Outside a wait the back key leaves for the settings.
class ControlsMenuManager final : public Component {
public:
    static constexpr int kRows = ControlBindings::kActionCount;

    void Start() override;
    void Update() override;

    void KeyButtonPressed(int row);
    void PadButtonPressed(int row);
    void RestoreDefaultsButtonPressed();
    void BackButtonPressed();

    bool IsWaiting() const { return _waitingRow >= 0; }

    std::array<Text*, kRows> _keyTexts{};
    std::array<Text*, kRows> _padTexts{};
    Text* _prompt = nullptr;
    Handle<EventSystem> _eventSystem;
    // The screen's buttons, bound to the operations above.
    std::vector<Subscription> _clicks;

private:
    void Wait(int row, bool pad);
    void EndWait();
    void Refresh();
    bool PadButtonWentDown(GamepadButton& button);

    int _waitingRow = -1;
    bool _waitingForPad = false;
    int _waitStartFrame = -1;
    bool _leaving = false;
    std::array<bool, kGamepadButtonCount> _padHeld{};
};

}  // namespace zorbin
