#pragma once

#include "Buffer.h"
#include "Dsp.h"

namespace zorbin::synth {

enum class Wave { Sine, Triangle, Square, Saw, ThinPulse };
enum class FilterKind { Low, Band, High };

// A tone gliding exponentially from f0 to f1 over `glide` seconds, shaped by a linear attack
// and an exponential decay (time constant `decay`), ending after `length` with a short fade.
struct Sweep {
    double start = 0.0, length = 0.2, glide = 0.1;
    double f0 = 440.0, f1 = 440.0;
    Wave wave = Wave::Sine;
    double attack = 0.002, decay = 0.08;
    float gain = 1.0f, pan = 0.0f;
    double vibratoHz = 0.0, vibratoDepth = 0.0;  // depth as a frequency ratio
    double lowpassHz = 0.0;                      // 0: none
};
void AddSweep(Buffer& out, const Sweep& s);

// Filtered noise whose cutoff glides exponentially from c0 to c1 over the burst.
struct NoiseBurst {
    double start = 0.0, length = 0.1;
    double c0 = 2000.0, c1 = 2000.0, q = 0.8;
    FilterKind filter = FilterKind::Band;
    double attack = 0.001, decay = 0.05;
    float gain = 1.0f, pan = 0.0f;
    bool swell = false;  // envelope rises to the middle and falls again, for whooshes
};
void AddNoise(Buffer& out, Rng& rng, const NoiseBurst& n);

// A bell-like FM partial at `hz`, `start` seconds in.
void AddChime(Buffer& out, double start, double hz, float gain, double ring = 0.3, double ratio = 3.5,
              double index = 1.6, float pan = 0.0f);

// Adds a small bright room to a one-shot.
void AddRoom(Buffer& b, float wet, float size = 0.6f);

}  // namespace zorbin::synth
