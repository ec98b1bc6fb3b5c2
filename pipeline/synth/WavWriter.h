#pragma once

#include <filesystem>
#include <string>

#include "Buffer.h"

namespace zorbin::synth {

// 16-bit PCM WAV at 48 kHz, mono (the left channel) or stereo, with triangular dither from
// a fixed seed so the bytes are the same on every build. Returns false with `error` set.
bool WriteWav(const std::filesystem::path& path, const Buffer& buffer, int channels, std::string& error);

}  // namespace zorbin::synth
