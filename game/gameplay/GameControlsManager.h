#pragma once

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace zorbin {

// The whole screen is the controller: one half is the (held) jump button, the other the
// colour switch; the top fifth belongs to the HUD. On desktop the named buttons "Jump" and
// "Switch" (keyboard, gamepad) drive the same two inputs.
class GameControlsManager final : public Singleton<GameControlsManager> {
public:
    // Touches above this share of the screen height are left to the HUD.
    static constexpr float kTouchableHeight = 0.8f;

    bool DisableControls() const { return _disableControls; }
    void SetDisableControls(bool disable) { _disableControls = disable; }

    // Evaluated at every call (the jump reads it every physics step). A press that no physics
    // step has seen yet counts as held until one does: a quick tap can begin and end between
    // two steps (most frames at 144 fps, one in six at 60 fps), and must still jump.
    bool JumpButtonIsActive() const;
    // A finger (or the jump button) is on the jump half, whether or not controls are enabled.
    bool JumpInputHeld() const;

    // A watched run drives the two inputs in place of the player's fingers, keys and pad:
    // once a frame, before anything reads input, the jump as held in that frame and whether
    // the switch was pressed in it.
    bool Driven() const { return _driven; }
    void SetDriven(bool driven);
    void DriveFrame(bool jumpHeld, bool switchPressed);

    void Start() override;
    void Update() override;

    // A finger went down on the switch half in this frame (at most once a frame).
    Event<> SwitchButtonWasPressedEvent;

private:
    bool JumpPressedThisFrame() const;

    bool _disableControls = false;
    bool _driven = false;
    bool _drivenJumpHeld = false;
    bool _drivenJumpPressed = false;
    bool _drivenSwitchPressed = false;
    mutable bool _jumpLatched = false;
    // Frame in which a physics step last read the jump input.
    mutable int _stepReadFrame = -1;
};

}  // namespace zorbin
