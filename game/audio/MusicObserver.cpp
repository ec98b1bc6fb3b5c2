/*
 * Measures the playing music and sets its pitch. Samples, Spectrum and RMS each refill their
 * cached result only when its flag is set, and RMS builds on Samples. Update reads RMS to move the
 * smoothed loudness; LateUpdate sets all three flags, so results are shared until then and worked
 * out anew afterwards. With no source the buffers read as zeros.
 */
#include "game/audio/MusicObserver.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/MusicManager.h"

namespace zorbin {

void MusicObserver::Awake() {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        if (MusicManager* music = MusicManager::Instance()) source = music->Source();
    }
    _audioSource = Handle<AudioSource>(source);
    _spectrum.assign(kNumberOfSamples, 0.0f);
    _samples.assign(kNumberOfSamples, 0.0f);
}

const std::vector<float>& MusicObserver::Samples() {
    if (_needsRefreshSamples) {
        if (AudioSource* s = _audioSource.Get())
            s->GetOutputData(_samples, 0);
        else
            std::fill(_samples.begin(), _samples.end(), 0.0f);
        _needsRefreshSamples = false;
    }
    return _samples;
}

const std::vector<float>& MusicObserver::Spectrum() {
    if (_needsRefreshSpectrum) {
        if (AudioSource* s = _audioSource.Get())
            s->GetSpectrumData(_spectrum, 0, FFTWindow::Triangle);
        else
            std::fill(_spectrum.begin(), _spectrum.end(), 0.0f);
        _needsRefreshSpectrum = false;
    }
    return _spectrum;
}

float MusicObserver::RMS() {
    if (_needsRefreshRMS) {
        const std::vector<float>& samples = Samples();
        float sum = 0.0f;
        for (float v : samples) sum += v * v;
        // The factor is 1/1024, one over kNumberOfSamples, so the two must change together.
        // Samples all at 0.5 sum to 256, which gives 0.25 and a root of 0.5.
        _RMS = std::sqrt(sum * 0.0009765625f);
        _needsRefreshRMS = false;
    }
    return _RMS;
}

void MusicObserver::Update() {
    const float r = RMS();
    const float dt = Time::DeltaTime();
    const float rate = r > _filteredRMS ? dt * kRiseRate : dt * kFallRate;
    // The clamp stops a long frame from overshooting: a rise at dt 0.02 closes 0.2 of the gap, and
    // at 0.1 or more all of it.
    _filteredRMS += (r - _filteredRMS) * std::clamp(rate, 0.0f, 1.0f);
    if (AudioSource* s = _audioSource.Get()) s->SetPitch(Time::TimeScale());
}

void MusicObserver::LateUpdate() {
    _needsRefreshSpectrum = true;
    _needsRefreshSamples = true;
    _needsRefreshRMS = true;
}

}  // namespace zorbin
