#pragma once

#include <cstdint>

namespace zorbin {

class AudioClip;
class ClipStream;

// Plays a clip at any rate with four-point Catmull-Rom interpolation. Positions are 32.32
// fixed point in clip frames, so a voice advances by integer adds and keeps sample-exact
// time over hours; the interpolation weights come from a table of 1024 fractions, which
// reproduces the clip exactly at rate 1.
class Resampler final {
public:
    static constexpr int kFractionBits = 32;
    static constexpr uint64_t kOne = uint64_t{1} << kFractionBits;

    static uint64_t ToFixed(double frames) { return frames <= 0.0 ? 0 : static_cast<uint64_t>(frames * kOne + 0.5); }
    static double ToFrames(uint64_t fixed) { return static_cast<double>(fixed) / static_cast<double>(kOne); }

    // Adds `frames` stereo frames of `clip` into `out` at `gain`, starting at `position` and
    // advancing by `step` a frame; a looping clip wraps, any other ends past its last frame.
    // `fadeFrames` > 0 fades the gain linearly to zero over that many frames, counting
    // `fadeRemaining` down. Returns false once the voice has ended.
    static bool Render(const AudioClip& clip, uint64_t& position, uint64_t step, bool loop, float gain,
                       int fadeFrames, int& fadeRemaining, float* out, int frames);
    // The same for a streamed clip, reading the voice's stream: the same interpolation over
    // windows of the frames it has read, so both kinds of clip sound alike to the bit. A stretch
    // whose samples are not read yet plays silent (time goes on) and sets `starved`.
    static bool RenderStream(ClipStream& stream, uint64_t& position, uint64_t step, bool loop, float gain,
                             int fadeFrames, int& fadeRemaining, float* out, int frames, bool& starved);
};

}  // namespace zorbin
