/*
 * Polls a named button each frame and runs the action on a press; without an action or a name,
 * Update does nothing.
 */
#include "game/gameplay/OnButtonDown.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/Check.h"

namespace zorbin {

void OnButtonDown::Awake() {
    if (!_action) Log::Warning("Action for OnButtonDown not set");
    Check::String(_buttonName);
}

void OnButtonDown::Update() {
    if (_action && !_buttonName.empty() && Input::GetButtonDown(_buttonName)) _action();
}

}  // namespace zorbin
