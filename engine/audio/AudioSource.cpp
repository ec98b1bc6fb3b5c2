/*
 * Gives the component a mixer source at construction and, on Awake, attaches the frame driver only
 * when that source belongs to the shared mixer; disabling stops it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioFrameDriver.h"
#include "engine/audio/AudioMixer.h"

namespace zorbin {

AudioSource::AudioSource() : _source(AudioMixer::Shared().CreateSource()), _sharedMixer(true) {}

AudioSource::AudioSource(AudioMixer& mixer)
    : _source(mixer.CreateSource()), _sharedMixer(&mixer == &AudioMixer::Shared()) {}

AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    if (_sharedMixer) AudioFrameDriver::EnsureAttached();
}

void AudioSource::OnDisable() { _source->Stop(); }

}  // namespace zorbin
