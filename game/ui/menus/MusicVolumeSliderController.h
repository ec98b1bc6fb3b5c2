/*
 * _slider has to be set before Start runs, which reads it once to load the volume and to
 * subscribe.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Slider;

// The music volume slider (0 to 1).
class MusicVolumeSliderController final : public Component {
public:
    void Start() override;
    void SliderValueHasChanged(float value);

    Handle<Slider> _slider;

private:
    Subscription _changed;
};

}  // namespace zorbin
