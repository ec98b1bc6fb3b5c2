/*
 * Writes slider changes to the sound volume setting and notes their time and number, which Update
 * reads each frame to decide on a click.
 */
#include "game/ui/menus/SoundVolumeSliderController.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/audio/MenuSoundManager.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

void SoundVolumeSliderController::Start() {
    Slider* slider = _slider.Get();
    if (!slider) return;
    slider->SetRange(0.0f, 1.0f);
    // Set without notifying, so showing the stored volume does not count as a change.
    slider->SetValueWithoutNotify(LocalSettings::SoundVolume());
    _changed = slider->onValueChanged.Add(*this, [this](float v) { SliderValueHasChanged(v); });
}

// With changes at 5.0 and 5.1 s, the first update after the second change clicks at once, since
// _lastSoundTime starts at -1000.
void SoundVolumeSliderController::Update() {
    const float now = Time::TimeSinceLevelLoad();
    // The first change alone is the click of selecting the slider, heard anyway.
    if (_numberOfValueChanges >= 2 && now - _lastValueChangedTime < kFeedbackWindow &&
        now - _lastSoundTime > kFeedbackInterval) {
        if (MenuSoundManager* m = MenuSoundManager::Instance()) m->PlayButtonClick();
        _lastSoundTime = now;
    }
}

void SoundVolumeSliderController::SliderValueHasChanged(float value) {
    LocalSettings::SetSoundVolume(value);
    _lastValueChangedTime = Time::TimeSinceLevelLoad();
    ++_numberOfValueChanges;
}

}  // namespace zorbin
