/*
 * Makes clips with samples that are known in advance and pulls frames out of a mixer, so the audio
 * tests can compute what they should hear.
 */
#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace zorbin::testclips {

// Mono, starting at phase zero: 480 Hz at a rate of 48000 peaks at frame 25 and repeats after 100.
inline AudioClipPtr Sine(double hz, int frames, float amplitude = 1.0f, int rate = AudioMixer::kSampleRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return AudioClip::Create("sine", std::move(s), 1, rate);
}

inline AudioClipPtr Constant(float value, int frames, int channels = 1) {
    return AudioClip::Create("dc", std::vector<float>(static_cast<size_t>(frames * channels), value), channels,
                             AudioMixer::kSampleRate);
}

// Frames mixed from `mixer`, interleaved stereo.
inline std::vector<float> Render(AudioMixer& mixer, int frames) {
    // Two floats a frame. Mixing moves the mixer on, so successive calls return successive
    // stretches of sound.
    std::vector<float> out(static_cast<size_t>(frames * 2));
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace zorbin::testclips
