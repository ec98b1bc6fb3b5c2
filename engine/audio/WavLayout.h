#pragma once

#include <cstddef>

namespace zorbin {

// Where a WAV file's samples are and how they are stored, as its header says; dataBytes is
// already cut to what the file holds.
struct WavLayout {
    int channels = 0;
    int frequency = 0;
    bool pcm16 = true;  // else IEEE float 32-bit
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;

    std::size_t FrameBytes() const { return static_cast<std::size_t>(channels) * (pcm16 ? 2u : 4u); }
    std::size_t Frames() const { return FrameBytes() ? dataBytes / FrameBytes() : 0; }
};

}  // namespace zorbin
