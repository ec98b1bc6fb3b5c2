/*
 * Reads WAV files by walking their RIFF chunks for the format and the sample data, then converting
 * 16-bit PCM or 32-bit float to floats. ReadLayout needs only the start of the file plus its total
 * size, while Decode hands it the whole file. ConvertSamples trusts its caller for the sizes, so a
 * successful ReadLayout has to come first.
 */
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>

namespace zorbin {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Assembled byte by byte, so neither alignment nor the host's byte order matters. The casts come
// before the shifts because a top byte of 0x80 or more would overflow an int.
uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool WavDecoder::Recognises(std::span<const unsigned char> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool WavDecoder::ReadLayout(std::span<const unsigned char> head, std::size_t fileBytes, WavLayout& layout,
                            std::string& error) {
    if (!Recognises(head) || fileBytes < head.size()) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    bool haveFormat = false, haveData = false;
    size_t dataAt = 0, dataBytes = 0;

    size_t at = 12;
    // A full 8-byte chunk header must fit in `head`. That keeps bodyAt within both `head` and the
    // file, so the unsigned subtractions below cannot wrap.
    while (at + 8 <= head.size()) {
        const unsigned char* chunk = head.data() + at;
        const size_t size = ReadU32(chunk + 4);
        const size_t bodyAt = at + 8;
        const size_t available = fileBytes - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "damaged fmt chunk";
                return false;
            }
            // Separate from the damage check above: the chunk fits in the file, but `head` was cut
            // too short to hold it.
            if (size > head.size() - bodyAt) {
                error = "the fmt chunk lies beyond the header read";
                return false;
            }
            const unsigned char* f = chunk + 8;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            frequency = ReadU32(f + 4);
            bits = ReadU16(f + 14);
            // The extensible form keeps the real format code 24 bytes into the body, so the chunk
            // must have its full 40 bytes.
            if (format == kFormatExtensible) {
                if (size < 40) {
                    error = "damaged extensible fmt chunk";
                    return false;
                }
                format = ReadU16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            haveData = true;
            dataAt = bodyAt;
            // Writers that stream sometimes leave the size unset; take what is there.
            dataBytes = size <= available ? size : available;
            // If the data comes before the format, the walk goes on to look for the fmt chunk.
            if (haveFormat) break;
        }
        if (size > available) break;
        // A 5-byte chunk at offset 12 has its body at 20, and the next chunk starts at 26.
        at = bodyAt + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    if (!haveData) {
        error = "no data chunk";
        return false;
    }
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                " bits (PCM 16-bit and float 32-bit are read)";
        return false;
    }
    if (channels == 0) {
        error = "no channels";
        return false;
    }
    layout.channels = channels;
    // A rate too large for an int is stored as 0 instead of turning negative.
    layout.frequency = static_cast<int>(frequency > 0x7fffffffu ? 0 : frequency);
    layout.pcm16 = pcm16;
    layout.dataOffset = dataAt;
    layout.dataBytes = dataBytes;
    return true;
}

// `bytes` must hold 2 bytes a sample for PCM or 4 for float, and `out` room for `samples` floats.
void WavDecoder::ConvertSamples(const unsigned char* bytes, std::size_t samples, bool pcm16, float* out) {
    if (pcm16) {
        for (size_t i = 0; i < samples; ++i) {
            const auto v = static_cast<int16_t>(ReadU16(bytes + i * 2));
            // Maps -32768 to exactly -1 and 32767 to just under 1.
            out[i] = static_cast<float>(v) / 32768.0f;
        }
        return;
    }
    // Values over full scale pass while they stay under 2 in size: 1.5 is kept, but 2.5 becomes 0
    // and is not clamped.
    for (size_t i = 0; i < samples; ++i) {
        const uint32_t bitsOf = ReadU32(bytes + i * 4);
        float v;
        // Copying the bits reinterprets them as a float without breaking the aliasing rules.
        std::memcpy(&v, &bitsOf, sizeof v);
        // NaN and infinities would poison every mix they reach.
        out[i] = v == v && v > -2.0f && v < 2.0f ? v : 0.0f;
    }
}

std::optional<DecodedAudio> WavDecoder::Decode(std::span<const unsigned char> bytes, std::string& error) {
    WavLayout layout;
    if (!ReadLayout(bytes, bytes.size(), layout, error)) return std::nullopt;
    DecodedAudio out;
    out.channels = layout.channels;
    out.frequency = layout.frequency;
    // The size counts samples over all channels, the unit ConvertSamples expects.
    out.samples.resize(layout.Frames() * static_cast<size_t>(layout.channels));
    ConvertSamples(bytes.data() + layout.dataOffset, out.samples.size(), layout.pcm16, out.samples.data());
    return out;
}

}  // namespace zorbin
