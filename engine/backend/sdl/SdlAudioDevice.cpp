/*
 * Connects an AudioMixer to the default SDL output. Open picks the mixer and starts the device;
 * SDL then calls Callback on its own audio thread, where the mixer writes straight into SDL's
 * buffer. The mixer counts as device driven from Open until Close.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace zorbin {

SdlAudioDevice::SdlAudioDevice() = default;

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(std::string& error, AudioMixer* mixer) {
    if (_device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // Set before the device exists, since the callback reads it.
    _mixer = mixer ? mixer : &AudioMixer::Shared();
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = AudioMixer::kBlockFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always
    // sees its own format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused, so the mixer is switched over before the first callback pulls it.
    _mixer->SetDeviceDriven(true);
    SDL_PauseAudioDevice(_device, 0);
    Log::Info("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
              std::to_string(have.freq) + " Hz, " + std::to_string(have.samples) + "-frame buffers");
    return true;
}

void SdlAudioDevice::Close() {
    if (!_device) return;
    SDL_CloseAudioDevice(_device);  // waits for a callback in progress
    // Zero makes a repeated Close, such as the destructor's, return early.
    _device = 0;
    _mixer->SetDeviceDriven(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // Whole frames only: with two channels a frame is 8 bytes, so 4096 bytes are 512 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
    const int used = frames * static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    if (used < bytes) std::memset(stream + used, 0, static_cast<size_t>(bytes - used));
}

}  // namespace zorbin
