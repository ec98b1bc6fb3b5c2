/*
 * A thin component over one MixerSource. Playback calls are forwarded to that source, which takes
 * the mixer's lock itself, so the component holds no playback state of its own.
 */
#pragma once

#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/FFTWindow.h"
#include "engine/audio/MixerSource.h"
#include "engine/core/Component.h"

namespace zorbin {

class AudioMixer;

// Plays clips into the shared mixer: one assigned clip with loop and seek, and overlapping
// one-shots, under one volume, pitch and pause. Disabling the component (or deactivating
// its object) stops it.
class AudioSource final : public Component {
public:
    AudioSource();
    // The source unregisters from `mixer` when it is destroyed, so `mixer` must outlive this
    // component.
    explicit AudioSource(AudioMixer& mixer);
    ~AudioSource() override;

    void Awake() override;
    void OnDisable() override;

    void SetClip(AudioClipPtr clip) { _source->SetClip(std::move(clip)); }
    const AudioClipPtr& Clip() const { return _source->Clip(); }
    float Volume() const { return _source->Volume(); }
    void SetVolume(float volume) { _source->SetVolume(volume); }
    float Pitch() const { return _source->Pitch(); }
    void SetPitch(float pitch) { _source->SetPitch(pitch); }
    bool Loop() const { return _source->Loop(); }
    void SetLoop(bool loop) { _source->SetLoop(loop); }
    void SetDuckedUnderEffects(bool ducked) { _source->SetDuckedUnderEffects(ducked); }

    // For a streamed clip, a fresh start opens the file and reads the first frames on the calling
    // thread. A paused source whose main voice is still active resumes instead.
    void Play() { _source->Play(); }
    void Pause() { _source->Pause(); }
    void UnPause() { _source->UnPause(); }
    void Stop() { _source->Stop(); }
    // A null clip, or a scale that is zero, negative or NaN, plays nothing.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f) { _source->PlayOneShot(std::move(clip), volumeScale); }

    bool IsPlaying() const { return _source->IsPlaying(); }
    float Time() const { return _source->Time(); }
    // With no main voice playing, the time is kept as the start of the next Play.
    void SetTime(float seconds) { _source->SetTime(seconds); }

    void GetOutputData(std::span<float> samples, int channel) const { _source->GetOutputData(samples, channel); }
    void GetSpectrumData(std::span<float> spectrum, int channel, FFTWindow window) const {
        _source->GetSpectrumData(spectrum, channel, window);
    }

    MixerSource& Mixer() { return *_source; }

private:
    std::unique_ptr<MixerSource> _source;
    bool _sharedMixer;
};

}  // namespace zorbin
