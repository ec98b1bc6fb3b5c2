#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/DecodedAudio.h"
#include "engine/audio/WavLayout.h"

namespace zorbin {

// RIFF/WAVE with PCM 16-bit or IEEE float 32-bit samples (plain or WAVE_FORMAT_EXTENSIBLE).
// Every length is checked against the buffer, so damaged files are refused, never overread.
class WavDecoder final {
public:
    static bool Recognises(std::span<const unsigned char> bytes);
    // Empty with the reason in `error` when the bytes are not a WAV file we read.
    static std::optional<DecodedAudio> Decode(std::span<const unsigned char> bytes, std::string& error);
    // The layout from the file's first bytes (`head`, of a file of `fileBytes`): the fmt chunk
    // and the data chunk's header must lie in them. False with the reason otherwise.
    static bool ReadLayout(std::span<const unsigned char> head, std::size_t fileBytes, WavLayout& layout,
                           std::string& error);
    // `samples` little-endian samples to floats; out-of-range floats (NaN, ±inf, |x| ≥ 2) read as 0.
    static void ConvertSamples(const unsigned char* bytes, std::size_t samples, bool pcm16, float* out);
};

}  // namespace zorbin
