#pragma once

#include "Buffer.h"
#include "Dsp.h"

namespace zorbin::synth {

// One note: when (seconds from the buffer's start), how long it is held, its pitch as a
// MIDI number (fractions detune), loudness and stereo place.
struct Note {
    double time = 0.0;
    double length = 0.25;
    double midi = 60.0;
    float velocity = 1.0f;
    float pan = 0.0f;
};

enum class Instrument {
    Bell,     // FM bell: glassy, long ring
    Marimba,  // FM mallet: woody, short
    Keys,     // FM electric piano
    Pluck,    // filtered pulse with a snappy envelope
    Pad,      // detuned saws, slow and wide
    Bass,     // saw and sub with a filter blip
    Lead,     // pulse and saw with delayed vibrato
    Kick,
    Snare,
    Clap,
    Hat,
    OpenHat,
    Shaker,
};

// Adds one note of `instrument` into `out`.
void PlayNote(Instrument instrument, const Note& note, Buffer& out, Rng& rng);

// Shared voices the sound effects use directly.
void FmTone(Buffer& out, const Note& note, double ratio, double index, double indexDecay, double ampDecay,
            float attack = 0.002f);

}  // namespace zorbin::synth
