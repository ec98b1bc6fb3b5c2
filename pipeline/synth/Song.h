#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Buffer.h"
#include "Effects.h"
#include "Instruments.h"

namespace zorbin::synth {

struct Track {
    Instrument instrument = Instrument::Pluck;
    std::vector<Note> notes;
    float gain = 1.0f;
    float reverb = 0.2f;  // send levels
    float delay = 0.0f;
    float duck = 0.0f;    // how far the kick pushes this track down (0..1)
};

// A looping piece: a tempo, a length in bars, and tracks of notes placed in seconds.
struct Song {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int bars = 32;
    std::deque<Track> tracks;  // a deque, so Add keeps earlier tracks where they are
    ReverbSettings reverb;
    float delayBeats = 0.75f;  // a dotted eighth
    float delayFeedback = 0.38f;
    float masterDrive = 1.3f;

    double BeatSeconds() const { return 60.0 / bpm; }
    double BarSeconds() const { return BeatSeconds() * beatsPerBar; }
    double At(int bar, double beat) const { return bar * BarSeconds() + beat * BeatSeconds(); }
    int LoopFrames() const;
    Track& Add(Instrument instrument, float gain, float reverb, float delay = 0.0f, float duck = 0.0f);
};

// Renders every track, the sends and the master, and folds everything that rings past the
// end onto the start, so the result loops without a seam.
Buffer RenderSong(const Song& song, uint64_t seed);

}  // namespace zorbin::synth
