#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Toggle;

// Stores the player's wish to record gameplay (LocalSettings.ScreenRecording) when the switch
// changes. It does not set the switch from the stored value.
class ScreenRecordingToggleController final : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    Handle<Toggle> _screenRecordingToggle;

private:
    Subscription _token;
    bool _listening = false;
};

}  // namespace zorbin
