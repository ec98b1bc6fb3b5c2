#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Slider;

// The sound volume slider (0 to 1). While it is dragged, the new volume is heard as a button
// click at most every 0.3 seconds, until 0.4 seconds after the last change.
class SoundVolumeSliderController final : public Component {
public:
    static constexpr float kFeedbackInterval = 0.3f;
    static constexpr float kFeedbackWindow = 0.4f;

    void Start() override;
    void Update() override;
    void SliderValueHasChanged(float value);

    Handle<Slider> _slider;
    // Seconds since the scene was loaded.
    float _lastSoundTime = -1000.0f;
    float _lastValueChangedTime = -1000.0f;
    int _numberOfValueChanges = 0;

private:
    Subscription _changed;
};

}  // namespace zorbin
