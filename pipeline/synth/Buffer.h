#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorbin::synth {

// Equal-power stereo gains: -1 left, +1 right.
struct Pan {
    float l = 0.70710678f, r = 0.70710678f;
    static Pan At(float pan) {
        const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.785398163f;
        return {std::cos(a), std::sin(a)};
    }
};

// A stereo signal being built: planar channels, grown on demand as notes are added.
struct Buffer {
    std::vector<float> l, r;

    int Frames() const { return static_cast<int>(l.size()); }
    void Resize(int frames) {
        l.resize(static_cast<size_t>(frames), 0.0f);
        r.resize(static_cast<size_t>(frames), 0.0f);
    }
    void Reserve(int frames) {
        l.reserve(static_cast<size_t>(frames));
        r.reserve(static_cast<size_t>(frames));
    }
    void EnsureFrames(int frames) {
        if (frames > Frames()) Resize(frames);
    }
    // The frame must exist (EnsureFrames first).
    void AddAt(int frame, float v, Pan pan) {
        l[static_cast<size_t>(frame)] += v * pan.l;
        r[static_cast<size_t>(frame)] += v * pan.r;
    }
    void Mix(const Buffer& other, float gain, int offset = 0) {
        EnsureFrames(offset + other.Frames());
        for (int i = 0; i < other.Frames(); ++i) {
            l[static_cast<size_t>(offset + i)] += other.l[static_cast<size_t>(i)] * gain;
            r[static_cast<size_t>(offset + i)] += other.r[static_cast<size_t>(i)] * gain;
        }
    }
    float Peak() const {
        float p = 0.0f;
        for (size_t i = 0; i < l.size(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
        return p;
    }
    void Scale(float g) {
        for (auto& v : l) v *= g;
        for (auto& v : r) v *= g;
    }
    void Normalize(float peak) {
        const float p = Peak();
        if (p > 0.0f) Scale(peak / p);
    }
    // Makes the first `loopFrames` a seamless loop: whatever rings on past the end (release
    // tails, reverb, echoes) is laid over the start, as it would sound on the next pass.
    void FoldLoop(int loopFrames) {
        for (int i = loopFrames; i < Frames(); ++i) {
            const int j = i % loopFrames;
            l[static_cast<size_t>(j)] += l[static_cast<size_t>(i)];
            r[static_cast<size_t>(j)] += r[static_cast<size_t>(i)];
        }
        Resize(loopFrames);
    }
    // A short fade at both ends, so a one-shot never starts or stops with a step.
    void Declick(int inFrames, int outFrames) {
        const int n = Frames();
        for (int i = 0; i < std::min(inFrames, n); ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(inFrames);
            l[static_cast<size_t>(i)] *= g;
            r[static_cast<size_t>(i)] *= g;
        }
        for (int i = 0; i < std::min(outFrames, n); ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(outFrames);
            l[static_cast<size_t>(n - 1 - i)] *= g;
            r[static_cast<size_t>(n - 1 - i)] *= g;
        }
    }
    // Drops the silent end (below `threshold`), keeping `keep` frames after the last sound.
    void TrimTail(float threshold, int keep) {
        int last = Frames() - 1;
        while (last > 0 && std::fabs(l[static_cast<size_t>(last)]) < threshold &&
               std::fabs(r[static_cast<size_t>(last)]) < threshold)
            --last;
        const int n = std::min(Frames(), last + 1 + keep);
        l.resize(static_cast<size_t>(n));
        r.resize(static_cast<size_t>(n));
    }
};

}  // namespace zorbin::synth
