/*
 * Provides the layers from which one-shot sounds are built, each mixed into the caller's buffer at
 * its own start time. Sweeps and noise are computed frame by frame as source, filter and envelope,
 * while chimes are handed to FmTone as a note. Layers add up, so they may overlap; the room
 * processes the whole buffer and belongs after them.
 */
#include "SfxKit.h"

#include "Effects.h"
#include "Instruments.h"

namespace zorbin::synth {

void AddSweep(Buffer& out, const Sweep& s) {
    const int start = Frames(s.start);
    const int len = Frames(s.length);
    const int fade = std::min(len, Frames(0.006));
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(s.pan);
    Osc osc, vib;
    Svf lp;
    if (s.lowpassHz > 0.0) lp.Set(s.lowpassHz, 0.7);
    const double ratio = s.f1 / s.f0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The exponent stops at 1, so the pitch holds at f1 once the glide is over. Halfway
        // through a glide from 1900 to 1250 Hz it is their geometric mean, about 1541 Hz. Both
        // ends must be above zero.
        double hz = s.f0 * std::pow(ratio, std::min(1.0, t / std::max(1e-6, s.glide)));
        if (s.vibratoDepth > 0.0) hz *= 1.0 + s.vibratoDepth * vib.Sine(s.vibratoHz);
        float v = 0.0f;
        switch (s.wave) {
            case Wave::Sine: v = osc.Sine(hz); break;
            case Wave::Triangle: v = osc.Triangle(hz); break;
            case Wave::Square: v = osc.Pulse(hz, 0.5); break;
            case Wave::Saw: v = osc.Saw(hz); break;
            case Wave::ThinPulse: v = osc.Pulse(hz, 0.25); break;
        }
        if (s.lowpassHz > 0.0) v = lp.Low(v);
        float env = std::min(1.0f, static_cast<float>(t / std::max(1e-6, s.attack)));
        env *= static_cast<float>(std::exp(-std::max(0.0, t - s.attack) / s.decay));
        // Exponential decay never reaches zero, so this ramp brings the last frames down and
        // avoids a click at the cut.
        if (i >= len - fade) env *= static_cast<float>(len - i) / static_cast<float>(fade);
        out.AddAt(start + i, v * env * s.gain, pan);
    }
}

void AddNoise(Buffer& out, Rng& rng, const NoiseBurst& n) {
    const int start = Frames(n.start);
    const int len = Frames(n.length);
    const int fade = std::min(len, Frames(0.006));
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Svf f;
    const double ratio = n.c1 / n.c0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Retuning every eighth frame saves work, and frame 0 qualifies, so the filter is set
        // before its first use.
        if ((i & 7) == 0) f.Set(n.c0 * std::pow(ratio, t / n.length), n.q);
        const float x = rng.Bipolar();
        float v = n.filter == FilterKind::Low ? f.Low(x) : n.filter == FilterKind::High ? f.High(x) : f.Band(x);
        float env;
        if (n.swell) {
            const double u = t / n.length;
            // A squared sine, zero at the start, tilted by a factor falling from 1 to 0.6; halfway
            // through it gives 0.8.
            env = static_cast<float>(std::pow(std::sin(std::numbers::pi * u), 2.0) * (1.0 - 0.4 * u));
        } else {
            env = std::min(1.0f, static_cast<float>(t / std::max(1e-6, n.attack)));
            env *= static_cast<float>(std::exp(-std::max(0.0, t - n.attack) / n.decay));
        }
        if (i >= len - fade) env *= static_cast<float>(len - i) / static_cast<float>(fade);
        out.AddAt(start + i, v * env * n.gain, pan);
    }
}

void AddChime(Buffer& out, double start, double hz, float gain, double ring, double ratio, double index, float pan) {
    Note n;
    n.time = start;
    n.midi = 69.0 + 12.0 * std::log2(hz / 440.0);
    n.length = ring * 5.0;
    n.velocity = gain;
    n.pan = pan;
    // The modulation decays in half the time of the amplitude, so the bright strike fades before
    // the tone does.
    FmTone(out, n, ratio, index, ring * 0.5, ring);
}

void AddRoom(Buffer& b, float wet, float size) {
    ReverbSettings r;
    r.roomSize = size;
    r.damping = 0.45f;
    r.preDelay = 0.006f;
    r.wet = wet;
    Buffer room;
    const int n = b.Frames();
    // The silence is added before the reverb runs so that the tail has 1.5 s to ring into.
    b.Resize(n + Frames(1.5));
    ApplyReverb(b, room, r);
    room.Resize(b.Frames());
    b.Mix(room, 1.0f);
    b.Resize(n + Frames(1.5));
}

}  // namespace zorbin::synth
