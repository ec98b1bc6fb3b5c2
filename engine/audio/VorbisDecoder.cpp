/*
 * Decodes a whole Ogg Vorbis file from memory into interleaved float samples, pulling fixed-size
 * blocks from stb_vorbis until it has no more. Failures return nullopt with a message in `error`.
 */
#include "engine/audio/VorbisDecoder.h"

#include <climits>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace zorbin {

namespace {
// A decoded clip larger than this is refused: no game sound comes near it, and a damaged
// header must not make us reserve gigabytes.
constexpr unsigned int kMaxFrames = 48000u * 60u * 20u;
}  // namespace

// "OggS" marks any Ogg page, so another codec in an Ogg file passes here and is left for Decode to
// refuse.
bool VorbisDecoder::Recognises(std::span<const unsigned char> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::optional<DecodedAudio> VorbisDecoder::Decode(std::span<const unsigned char> bytes, std::string& error) {
    // stb_vorbis takes the length as an int.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    int vorbisError = 0;
    // From here on, each return must close the decoder first.
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &vorbisError, nullptr);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(vorbisError) + ")";
        return std::nullopt;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    DecodedAudio out;
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    if (info.channels <= 0) {
        stb_vorbis_close(v);
        error = "no channels";
        return std::nullopt;
    }
    const unsigned int expected = stb_vorbis_stream_length_in_samples(v);
    // The reported length only saves reallocations; when it is 0 or too large, the loop below
    // still decides.
    if (expected > 0 && expected <= kMaxFrames) out.samples.reserve(static_cast<size_t>(expected) * info.channels);

    float block[4096];
    // The size is given in floats and rounded down to whole frames: 6 channels use 4092 of the
    // 4096, or 682 frames.
    const int perCall = static_cast<int>(sizeof block / sizeof block[0]) / info.channels * info.channels;
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(v, info.channels, block, perCall);
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), block, block + static_cast<size_t>(frames) * info.channels);
        // Checked after each block, so at most one block beyond the limit is ever stored.
        if (out.samples.size() / info.channels > kMaxFrames) {
            stb_vorbis_close(v);
            error = "stream longer than 20 minutes";
            return std::nullopt;
        }
    }
    stb_vorbis_close(v);
    return out;
}

}  // namespace zorbin
