/*
 * Forwards the volume to the shared mixer, which clamps it to 0..1.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace zorbin {

float AudioListener::Volume() { return AudioMixer::Shared().MasterVolume(); }
void AudioListener::SetVolume(float volume) { AudioMixer::Shared().SetMasterVolume(volume); }

}  // namespace zorbin
