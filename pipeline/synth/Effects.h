#pragma once

#include "Buffer.h"

namespace zorbin::synth {

// Freeverb-style stereo room: parallel damped combs into series allpasses, the right
// channel's lines slightly longer so the tail spreads wide.
struct ReverbSettings {
    float roomSize = 0.82f;  // comb feedback 0.7..0.98: longer tail
    float damping = 0.25f;   // high frequencies die sooner
    float wet = 1.0f;
    float width = 1.0f;
    float preDelay = 0.012f;  // seconds
};
void ApplyReverb(const Buffer& in, Buffer& out, const ReverbSettings& settings);

// Echoes alternating left and right, darker with each repeat.
struct DelaySettings {
    double seconds = 0.375;
    float feedback = 0.35f;
    float toneHz = 3500.0f;
};
void ApplyPingPongDelay(const Buffer& in, Buffer& out, const DelaySettings& settings);

}  // namespace zorbin::synth
