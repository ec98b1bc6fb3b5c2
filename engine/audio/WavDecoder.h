#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/audio/DecodedAudio.h"

namespace zorbin {

// RIFF/WAVE with PCM 16-bit or IEEE float 32-bit samples (plain or WAVE_FORMAT_EXTENSIBLE).
// Every length is checked against the buffer, so damaged files are refused, never overread.
class WavDecoder final {
public:
    static bool Recognises(std::span<const unsigned char> bytes);
    // Empty with the reason in `error` when the bytes are not a WAV file we read.
    static std::optional<DecodedAudio> Decode(std::span<const unsigned char> bytes, std::string& error);
};

}  // namespace zorbin
