#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>

namespace zorbin {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool WavDecoder::Recognises(std::span<const unsigned char> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::optional<DecodedAudio> WavDecoder::Decode(std::span<const unsigned char> bytes, std::string& error) {
    if (!Recognises(bytes)) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t frequency = 0;
    bool haveFormat = false;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;

    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = ReadU32(chunk + 4);
        const size_t bodyAt = at + 8;
        const size_t available = bytes.size() - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                error = "damaged fmt chunk";
                return std::nullopt;
            }
            const unsigned char* f = chunk + 8;
            format = ReadU16(f);
            channels = ReadU16(f + 2);
            frequency = ReadU32(f + 4);
            bits = ReadU16(f + 14);
            if (format == kFormatExtensible) {
                if (size < 40) {
                    error = "damaged extensible fmt chunk";
                    return std::nullopt;
                }
                format = ReadU16(f + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            // Writers that stream sometimes leave the size unset; take what is there.
            dataBytes = size <= available ? size : available;
            if (haveFormat) break;
        }
        if (size > available) break;
        at = bodyAt + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        error = "no data chunk";
        return std::nullopt;
    }
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                " bits (PCM 16-bit and float 32-bit are read)";
        return std::nullopt;
    }
    if (channels == 0) {
        error = "no channels";
        return std::nullopt;
    }
    const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
    const size_t frames = dataBytes / frameBytes;

    DecodedAudio out;
    out.channels = channels;
    out.frequency = static_cast<int>(frequency > 0x7fffffffu ? 0 : frequency);
    out.samples.resize(frames * channels);
    if (pcm16) {
        for (size_t i = 0; i < out.samples.size(); ++i) {
            const auto v = static_cast<int16_t>(ReadU16(data + i * 2));
            out.samples[i] = static_cast<float>(v) / 32768.0f;
        }
    } else {
        for (size_t i = 0; i < out.samples.size(); ++i) {
            const uint32_t bitsOf = ReadU32(data + i * 4);
            float v;
            std::memcpy(&v, &bitsOf, sizeof v);
            // NaN and infinities would poison every mix they reach.
            out.samples[i] = v == v && v > -2.0f && v < 2.0f ? v : 0.0f;
        }
    }
    return out;
}

}  // namespace zorbin
