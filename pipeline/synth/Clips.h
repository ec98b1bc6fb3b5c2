#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Dsp.h"

namespace zorbin::synth {

// One file the game loads: Sounds/<name>.wav.
struct ClipSpec {
    std::string name;
    int channels = 1;
    bool loops = false;     // already seamless: no trimming or edge fades
    float peakDb = -1.0f;   // level the clip is normalised to
    std::function<Buffer(Rng&)> render;
    // Saturation before normalising, for clips the game plays at small volume scales: denser
    // and louder for the same peak, so they still carry over the music.
    float driveDb = 0.0f;
};

std::vector<ClipSpec> GameSounds();
std::vector<ClipSpec> MenuSounds();
std::vector<ClipSpec> MusicTracks();

}  // namespace zorbin::synth
