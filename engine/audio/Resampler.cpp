/*
 * Adds a clip to a stereo float buffer at a variable rate, interpolating each output frame from
 * four neighbouring clip frames. Render handles clips held whole in memory and RenderStream
 * handles streamed ones; both choose a mono or stereo template once and then work through the
 * block in stretches. The weight table and the MixInterior loop are shared by the two paths.
 * Position and fadeRemaining belong to the caller and are advanced in place, so passing the same
 * variables again for the next block continues the voice without a seam. A false result means the
 * voice ended, possibly after part of the block was written.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"

namespace zorbin {

namespace {

constexpr int kTableBits = 10;
constexpr int kTableSize = 1 << kTableBits;

struct Weights {
    float w[4];
};

// Built at compile time, so the mixing loop only looks weights up. Entry 0 is (0, 1, 0, 0), which
// returns the clip's own sample at whole positions. Halfway, t = 0.5 gives (-0.0625, 0.5625,
// 0.5625, -0.0625); the weights of an entry sum to 1, so a constant signal keeps its level.
constexpr std::array<Weights, kTableSize + 1> MakeTable() {
    std::array<Weights, kTableSize + 1> table{};
    for (int k = 0; k <= kTableSize; ++k) {
        const double t = static_cast<double>(k) / kTableSize;
        const double t2 = t * t, t3 = t2 * t;
        table[static_cast<size_t>(k)] = {{static_cast<float>(0.5 * (-t + 2.0 * t2 - t3)),
                                          static_cast<float>(0.5 * (2.0 - 5.0 * t2 + 3.0 * t3)),
                                          static_cast<float>(0.5 * (t + 4.0 * t2 - 3.0 * t3)),
                                          static_cast<float>(0.5 * (t3 - t2))}};
    }
    return table;
}

constexpr std::array<Weights, kTableSize + 1> kWeights = MakeTable();

// The fraction rounded to the nearest table entry (the last entry is t = 1).
inline const Weights& WeightsAt(uint64_t position) {
    // The cast drops the whole frames in the upper 32 bits and leaves just the fraction.
    const auto frac = static_cast<uint32_t>(position);
    return kWeights[(frac + (1u << (31 - kTableBits))) >> (32 - kTableBits)];
}

// Sample `i` of channel `c`, wrapped round a looping clip and silent outside a one-shot.
inline float SampleAt(const float* d, int64_t frames, int channels, int c, int64_t i, bool loop) {
    if (loop) {
        i %= frames;
        // The remainder of a negative number is negative in C++: in a 10-frame loop the left
        // neighbour of frame 0 is -1, which becomes 9.
        if (i < 0) i += frames;
    } else if (i < 0 || i >= frames) {
        return 0.0f;
    }
    return d[i * channels + c];
}

// One frame near the clip's edges (or fading): neighbours fetched with wrap or silence.
template <int kCh>
inline void MixEdgeFrame(const float* d, int64_t clipFrames, uint64_t position, bool loop, float g, float* out) {
    const auto i = static_cast<int64_t>(position >> Resampler::kFractionBits);
    const Weights& w = WeightsAt(position);
    for (int c = 0; c < 2; ++c) {
        // A mono clip feeds its one channel to both outputs.
        const int ch = kCh == 1 ? 0 : c;
        const float v = w.w[0] * SampleAt(d, clipFrames, kCh, ch, i - 1, loop) +
                        w.w[1] * SampleAt(d, clipFrames, kCh, ch, i, loop) +
                        w.w[2] * SampleAt(d, clipFrames, kCh, ch, i + 1, loop) +
                        w.w[3] * SampleAt(d, clipFrames, kCh, ch, i + 2, loop);
        out[c] += v * g;
    }
}

// Frames whose four neighbours all lie inside the clip: no bounds, wraps or fades.
template <int kCh>
inline void MixInterior(const float* d, uint64_t& position, uint64_t step, float g, float* out, int count) {
    // Works on a local copy and stores it back once after the loop. The caller must make sure that
    // frames i - 1 to i + 2 exist for all `count` positions, since nothing is checked here.
    uint64_t pos = position;
    for (int f = 0; f < count; ++f) {
        const auto i = static_cast<int64_t>(pos >> Resampler::kFractionBits);
        const Weights& w = WeightsAt(pos);
        const float* p = d + (i - 1) * kCh;
        const float l = w.w[0] * p[0] + w.w[1] * p[kCh] + w.w[2] * p[2 * kCh] + w.w[3] * p[3 * kCh];
        if constexpr (kCh == 1) {
            out[2 * f] += l * g;
            out[2 * f + 1] += l * g;
        } else {
            const float r = w.w[0] * p[1] + w.w[1] * p[3] + w.w[2] * p[5] + w.w[3] * p[7];
            out[2 * f] += l * g;
            out[2 * f + 1] += r * g;
        }
        pos += step;
    }
    position = pos;
}

// Each pass picks one of three ways forward: a single fading frame, a run of interior frames, or a
// single frame near an edge. Clips must not be empty, because `end` would be 0 and the wrap
// divides by it; Render checks that first.
template <int kCh>
bool RenderChannels(const float* d, int64_t clipFrames, uint64_t& position, uint64_t step, bool loop, float gain,
                    int fadeFrames, int& fadeRemaining, float* out, int frames) {
    const uint64_t end = static_cast<uint64_t>(clipFrames) << Resampler::kFractionBits;
    // The last position whose right-hand neighbours (i + 1, i + 2) are still inside.
    const bool hasInterior = clipFrames >= 4;
    const uint64_t firstInterior = Resampler::kOne;
    // In a 10-frame clip the interior runs from frame 1 to just before frame 8, since 7 + 2 = 9 is
    // the last frame. Below four frames no position has all its neighbours inside, and the
    // subtraction could go negative.
    const uint64_t lastInterior = hasInterior ? (static_cast<uint64_t>(clipFrames - 3) << Resampler::kFractionBits) |
                                                    (Resampler::kOne - 1)
                                              : 0;
    int f = 0;
    while (f < frames) {
        if (position >= end) {
            if (!loop) return false;
            // The remainder keeps the overshoot, so the loop stays in time: 10.5 in a 10-frame
            // clip becomes 0.5. It also copes with a step longer than the clip.
            position %= end;
        }
        if (fadeFrames > 0) {
            if (fadeRemaining <= 0) return false;
            // The gain is taken before the countdown: with 128 fade frames and 128 remaining, the
            // first frame plays at full gain and the last at 1/128. If the count reaches 0 exactly
            // at the end of a block, this call still returns true and the next one returns false.
            const float g = gain * static_cast<float>(fadeRemaining) / static_cast<float>(fadeFrames);
            --fadeRemaining;
            MixEdgeFrame<kCh>(d, clipFrames, position, loop, g, out + 2 * f);
            position += step;
            ++f;
            continue;
        }
        if (hasInterior && position >= firstInterior && position <= lastInterior) {
            // Counts the positions left in the interior, including the current one. From frame 1
            // with step 2 in a 10-frame clip these are 1, 3, 5 and 7, so 4. A step of 0 never
            // leaves the interior and must not be divided by.
            const uint64_t room = step > 0 ? (lastInterior - position) / step + 1 : static_cast<uint64_t>(frames);
            const int count = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(frames - f), room));
            MixInterior<kCh>(d, position, step, gain, out + 2 * f, count);
            f += count;
            continue;
        }
        MixEdgeFrame<kCh>(d, clipFrames, position, loop, gain, out + 2 * f);
        position += step;
        ++f;
    }
    return true;
}

// Streamed: each stretch copies the frames it reads (from the left neighbour of its first
// position to the right ones of its last) into the stream's window and interpolates there as
// MixInterior does over a whole clip. Stretches end at the clip's end, so the wrap and the end
// of a one-shot happen where Render has them.
template <int kCh>
bool RenderStreamChannels(ClipStream& stream, int64_t clipFrames, uint64_t& position, uint64_t step, bool loop,
                          float gain, int fadeFrames, int& fadeRemaining, float* out, int frames, bool& starved) {
    const uint64_t end = static_cast<uint64_t>(clipFrames) << Resampler::kFractionBits;
    // Frames whose windows fit: (n - 1) steps span at most WindowFrames() - 5 whole frames.
    const uint64_t span = static_cast<uint64_t>(stream.WindowFrames() - 5) << Resampler::kFractionBits;
    int f = 0;
    while (f < frames) {
        if (position >= end) {
            if (!loop) return false;
            position %= end;
        }
        if (fadeFrames > 0 && fadeRemaining <= 0) return false;
        uint64_t n = static_cast<uint64_t>(frames - f);
        // The middle limit stops at the last position before the clip's end. From 0 with step 1.5
        // in a 10-frame clip it gives 7 frames, 0 to 9; the next position, 10.5, is left to the
        // check at the top.
        if (step > 0) n = std::min({n, (end - 1 - position) / step + 1, span / step + 1});
        if (fadeFrames > 0) n = std::min<uint64_t>(n, static_cast<uint64_t>(fadeRemaining));
        const int count = static_cast<int>(n);
        const auto whole = static_cast<int64_t>(position >> Resampler::kFractionBits);
        const auto last = static_cast<int64_t>((position + (n - 1) * step) >> Resampler::kFractionBits);
        // The request may begin at frame -1 or run past the clip's end, which is why `loop` is
        // passed along.
        const float* window = stream.Window(whole - 1, static_cast<int>(last - whole) + 4, loop);
        if (!window) {
            starved = true;
            // Nothing is added to `out`, but the fade and the position still move on, so a stopped
            // voice ends on time even when its samples are late.
            if (fadeFrames > 0) fadeRemaining -= count;
        } else {
            // Position relative to the window, whose frame 0 is the left neighbour.
            uint64_t at = (position & (Resampler::kOne - 1)) + Resampler::kOne;
            if (fadeFrames > 0) {
                for (int k = 0; k < count; ++k) {
                    const float g = gain * static_cast<float>(fadeRemaining) / static_cast<float>(fadeFrames);
                    --fadeRemaining;
                    // One frame per call because the gain changes each time; `at` carries the
                    // place in the window from call to call.
                    MixInterior<kCh>(window, at, step, g, out + 2 * (f + k), 1);
                }
            } else {
                MixInterior<kCh>(window, at, step, gain, out + 2 * f, count);
            }
        }
        position += n * step;
        f += count;
        // Passes the left neighbour of the next position, the earliest frame the next stretch
        // needs unless it wraps first.
        stream.Release(static_cast<int64_t>(position >> Resampler::kFractionBits) - 1);
    }
    return true;
}

}  // namespace

bool Resampler::RenderStream(ClipStream& stream, uint64_t& position, uint64_t step, bool loop, float gain,
                             int fadeFrames, int& fadeRemaining, float* out, int frames, bool& starved) {
    const AudioClip& clip = stream.Clip();
    // An empty clip ends the voice at once.
    if (clip.Samples() == 0) return false;
    if (clip.Channels() == 1)
        return RenderStreamChannels<1>(stream, clip.Samples(), position, step, loop, gain, fadeFrames, fadeRemaining,
                                       out, frames, starved);
    return RenderStreamChannels<2>(stream, clip.Samples(), position, step, loop, gain, fadeFrames, fadeRemaining, out,
                                   frames, starved);
}

bool Resampler::Render(const AudioClip& clip, uint64_t& position, uint64_t step, bool loop, float gain, int fadeFrames,
                       int& fadeRemaining, float* out, int frames) {
    // Streamed clips are turned away because this path reads the samples straight from Data().
    if (clip.Samples() == 0 || clip.IsStreamed()) return false;
    if (clip.Channels() == 1)
        return RenderChannels<1>(clip.Data(), clip.Samples(), position, step, loop, gain, fadeFrames, fadeRemaining,
                                 out, frames);
    return RenderChannels<2>(clip.Data(), clip.Samples(), position, step, loop, gain, fadeFrames, fadeRemaining, out,
                             frames);
}

}  // namespace zorbin
