/*
 * Builds a complete WAV image in memory from a float Buffer, header first and then interleaved
 * samples, and writes it out in one go. The bytes go to a neighbouring .tmp file, which is renamed
 * onto the target only once the stream has closed, so a failed write leaves an earlier file at
 * that path as it was.
 */
#include "WavWriter.h"

#include <cstdint>
#include <fstream>

#include "Dsp.h"

namespace zorbin::synth {

namespace {

void Put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Buffer& buffer, int channels, std::string& error) {
    const auto frames = static_cast<uint32_t>(buffer.Frames());
    // Two bytes per sample and channel: 48000 stereo frames make 192000 data bytes.
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2u;
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte preamble, hence 36 and not 44.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, static_cast<uint16_t>(channels));
    Put32(bytes, kRate);
    Put32(bytes, kRate * static_cast<uint32_t>(channels) * 2u);
    Put16(bytes, static_cast<uint16_t>(channels * 2));
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    Rng dither(0xD17E5u);
    for (uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const float v = c == 0 ? buffer.l[i] : buffer.r[i];
            const double d = (dither.Uniform() - dither.Uniform());  // ±1 LSB, triangular
            // Clamping after the dither keeps a sample of 1.0 plus noise at 32767; the int16 cast
            // would otherwise wrap it to a negative value.
            const double s = std::clamp(static_cast<double>(v) * 32767.0 + d, -32768.0, 32767.0);
            Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(s))));
        }
    }
    const auto tmp = std::filesystem::path(path.string() + ".tmp");
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + tmp.string();
            return false;
        }
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            error = "write failed: " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot rename " + tmp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace zorbin::synth
