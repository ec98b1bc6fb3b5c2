#pragma once

#include <cstdint>
#include <string>

namespace zorbin {

class AudioMixer;

// The sound card: an SDL audio device at 48 kHz, float stereo, 512-frame buffers, whose
// callback pulls the mixer. While it is open the frame loop leaves mixing to it.
class SdlAudioDevice final {
public:
    SdlAudioDevice();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output for `mixer` (the shared one when null). False with `error`
    // filled when there is no usable device; the game then runs silent.
    bool Open(std::string& error, AudioMixer* mixer = nullptr);
    void Close();
    bool IsOpen() const { return _device != 0; }

private:
    static void Callback(void* user, uint8_t* stream, int bytes);

    uint32_t _device = 0;
    AudioMixer* _mixer = nullptr;
};

}  // namespace zorbin
