/*
 * Loads the stored music volume into the slider once, then stores each change.
 */
#include "game/ui/menus/MusicVolumeSliderController.h"

#include "engine/ui/Slider.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void MusicVolumeSliderController::Start() {
    Slider* slider = _slider.Get();
    if (!slider) return;
    slider->SetRange(0.0f, 1.0f);
    // Set silently and before subscribing, so loading the volume does not write it back.
    slider->SetValueWithoutNotify(LocalSettings::MusicVolume());
    _changed = slider->onValueChanged.Add(*this, [this](float v) { SliderValueHasChanged(v); });
}

void MusicVolumeSliderController::SliderValueHasChanged(float value) { LocalSettings::SetMusicVolume(value); }

}  // namespace zorbin
