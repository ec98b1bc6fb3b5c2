#pragma once

#include <vector>

namespace zorbin {

// What a decoder hands to AudioClip: interleaved float samples and their format.
struct DecodedAudio {
    std::vector<float> samples;
    int channels = 0;
    int frequency = 0;
};

}  // namespace zorbin
