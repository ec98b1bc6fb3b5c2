/*
 * Renders single notes and drum hits by adding them to a shared buffer. PlayNote picks a voice;
 * each voice turns the note's start into frames, makes room for its whole length including the
 * tail, then loops over frames combining oscillators or noise with a filter and an envelope. Bell
 * and Marimba are settings of the common FmTone. Notes may overlap freely, since voices only add
 * and keep no state between calls.
 */
#include "Instruments.h"

namespace zorbin::synth {

namespace {

// The modulator ratio of 3.5 is not whole, so the partials are inharmonic as in a struck bell. It
// rings for at least five decays, 4.5 s, however short the note.
void Bell(const Note& n, Buffer& out) { FmTone(out, n, 3.5, 2.2, 0.35, 0.9); }
// The modulation dies within about 0.03 s, leaving a short knock followed by an almost pure sine.
void Marimba(const Note& n, Buffer& out) { FmTone(out, n, 4.0, 1.6, 0.03, 0.32); }

void Keys(const Note& n, Buffer& out) {
    // Rhodes-like: a near-unison modulator for bark, a second for the tine.
    const int start = Frames(n.time);
    const double hz = MidiToHz(n.midi);
    const Adsr env{0.003, 0.6, 0.35, 0.35};
    const int len = Frames(env.Length(n.length));
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc car, mod, tine;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float a = env.At(t, n.length);
        // The modulator runs at the note's own pitch, so the partials stay harmonic. Its depth
        // falls from 1.4 to 0.2, making the attack bright and the sustain mellow.
        const double m = mod.Sine(hz) * (1.2 * std::exp(-t / 0.4) + 0.2);
        const float v = static_cast<float>(std::sin(kTwoPi * car.Phase() + m));
        // Called only to advance the carrier; its phase was read above, so that the modulation
        // could be added.
        car.Sine(hz);
        const float ping = tine.Sine(hz * 7.0) * 0.08f * ExpDecay(t, 0.05);
        out.AddAt(start + i, (v + ping) * a * n.velocity * 0.5f, pan);
    }
}

void Pluck(const Note& n, Buffer& out) {
    const int start = Frames(n.time);
    const double hz = MidiToHz(n.midi);
    // Longer notes ring longer, up to a limit: a length of 0.1 decays in 0.25 s, and anything from
    // 1 s upwards in 0.52 s.
    const double decay = 0.22 + 0.3 * std::min(1.0, n.length);
    // Four decays past the held part leave about 1 % of the level, so the cut at the end is hardly
    // heard.
    const int len = Frames(std::min(n.length, 0.5) + decay * 4.0);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc a(0.0), b(0.37);
    Svf f;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cutoff falls from 7900 towards 1400 Hz, like a string losing its brightness. Every
        // sixteenth frame is fine enough for the ear and spares most of the tangents.
        if ((i & 15) == 0) f.Set(1400.0 + 6500.0 * std::exp(-t / 0.09), 1.3);
        const float raw = 0.6f * a.Pulse(hz, 0.3) + 0.4f * b.Saw(hz * 1.003);
        const float env = std::min(1.0f, static_cast<float>(t / 0.002)) * ExpDecay(t, decay);
        out.AddAt(start + i, f.Low(raw) * env * n.velocity * 0.4f, pan);
    }
}

void Pad(const Note& n, Buffer& out) {
    const int start = Frames(n.time);
    const double hz = MidiToHz(n.midi);
    const Adsr env{0.45, 0.5, 0.8, 1.1};
    const int len = Frames(env.Length(n.length));
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    // Three detuned saws per side; the two sides differ, so the pad is wide.
    Osc l1(0.1), l2(0.5), l3(0.8), r1(0.3), r2(0.7), r3(0.95);
    Svf fl, fr;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        if ((i & 31) == 0) {
            // The filter opens slowly through the note and breathes a little while held.
            const double swell = 1.0 - std::exp(-t / 0.8);
            // Stays between 1300 and 3500 Hz. The right filter runs 5 % higher, which adds to the
            // difference between the sides.
            const double cut = 1300.0 + 2200.0 * swell * (0.85 + 0.15 * std::sin(kTwoPi * 0.35 * t));
            fl.Set(cut, 0.8);
            fr.Set(cut * 1.05, 0.8);
        }
        const float a = env.At(t, n.length) * n.velocity * 0.12f;
        // The third oscillator is a sine an octave below, for warmth. The right side mirrors the
        // detuning, so neither side sounds sharp overall.
        const float l = l1.Saw(hz * 0.9954) + l2.Saw(hz * 1.0031) + 0.6f * l3.Sine(hz * 0.5);
        const float r = r1.Saw(hz * 1.0046) + r2.Saw(hz * 0.9969) + 0.6f * r3.Sine(hz * 0.5);
        const size_t at = static_cast<size_t>(start + i);
        // Written directly because the sides carry different signals, while AddAt takes a single
        // value for both. EnsureFrames above must already have made room.
        out.l[at] += fl.Low(l) * a * pan.l * 1.41421356f;
        out.r[at] += fr.Low(r) * a * pan.r * 1.41421356f;
    }
}

void Bass(const Note& n, Buffer& out) {
    const int start = Frames(n.time);
    const double hz = MidiToHz(n.midi);
    const Adsr env{0.004, 0.18, 0.65, 0.07};
    const int len = Frames(env.Length(n.length));
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc saw, sub;
    Svf f;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A quick close from 2580 towards 380 Hz gives the note its pluck.
        if ((i & 15) == 0) f.Set(380.0 + 2200.0 * std::exp(-t / 0.07), 2.0);
        // The sine doubles the saw's fundamental, so the pitch stays firm once the filter has
        // closed.
        const float raw = 0.55f * saw.Saw(hz) + 0.7f * sub.Sine(hz);
        out.AddAt(start + i, f.Low(raw) * env.At(t, n.length) * n.velocity * 0.55f, pan);
    }
}

void Lead(const Note& n, Buffer& out) {
    const int start = Frames(n.time);
    const double hz = MidiToHz(n.midi);
    const Adsr env{0.012, 0.2, 0.75, 0.18};
    const int len = Frames(env.Length(n.length));
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc p, s, vib;
    Svf f;
    f.Set(6500.0, 0.9);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato waits 0.18 s and then grows over 0.25 s to 0.6 % of the pitch, so short notes
        // stay straight and held ones come alive.
        const double depth = t < 0.18 ? 0.0 : std::min(1.0, (t - 0.18) / 0.25) * 0.006;
        const double h = hz * (1.0 + depth * vib.Sine(5.6));
        const float raw = 0.55f * p.Pulse(h, 0.42) + 0.35f * s.Saw(h * 1.004);
        out.AddAt(start + i, f.Low(raw) * env.At(t, n.length) * n.velocity * 0.28f, pan);
    }
}

// The note's pitch and length are not used; the drum has a fixed sound, and only time, velocity
// and pan matter.
void Kick(const Note& n, Buffer& out) {
    const int start = Frames(n.time);
    const int len = Frames(0.42);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc o;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Drops from 156 towards 46 Hz within a few hundredths of a second; this fast fall is what
        // is heard as the beat of the drum.
        const double hz = 46.0 + 110.0 * std::exp(-t / 0.035);
        const float body = o.Sine(hz) * ExpDecay(t, 0.16);
        const float click = t < 0.004 ? static_cast<float>(1.0 - t / 0.004) * 0.4f : 0.0f;
        // Driving the sum by 1.6 before clipping thickens the start, where body and click add up,
        // while the quiet tail passes almost unchanged.
        out.AddAt(start + i, SoftClip((body + click) * 1.6f) * n.velocity * 0.8f, pan);
    }
}

void Snare(const Note& n, Buffer& out, Rng& rng) {
    const int start = Frames(n.time);
    const int len = Frames(0.28);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc tone;
    Svf bp;
    bp.Set(3200.0, 0.7);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The body slides from 225 to 185 Hz and dies twice as fast as the noise, so the rattle
        // outlasts the tone.
        const float body = tone.Sine(185.0 + 40.0 * std::exp(-t / 0.02)) * ExpDecay(t, 0.045) * 0.6f;
        const float noise = bp.Band(rng.Bipolar()) * ExpDecay(t, 0.09) * 1.3f;
        out.AddAt(start + i, (body + noise) * n.velocity * 0.55f, pan);
    }
}

void Clap(const Note& n, Buffer& out, Rng& rng) {
    const int start = Frames(n.time);
    const int len = Frames(0.3);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Svf bp;
    bp.Set(1500.0, 1.4);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three quick hands, then the room.
        float env = ExpDecay(t, 0.11) * 0.6f;
        // Hits at 0, 11 and 22 ms. The test below is needed because ExpDecay grows past 1 for
        // times before a hit.
        for (double h : {0.0, 0.011, 0.022})
            if (t >= h) env += ExpDecay(t - h, 0.006);
        out.AddAt(start + i, bp.Band(rng.Bipolar()) * env * n.velocity * 0.7f, pan);
    }
}

// The decay alone separates the closed hat from the open one: six decays last 132 ms at 0.022 and
// 660 ms at 0.11.
void Hat(const Note& n, Buffer& out, Rng& rng, double decay) {
    const int start = Frames(n.time);
    const int len = Frames(decay * 6.0);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Svf hp;
    hp.Set(7800.0, 0.9);
    // Metallic: a few square partials in the noise, as in the classic drum machines.
    Osc m1, m2, m3;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float metal = 0.2f * (m1.Pulse(3100.0) + m2.Pulse(4570.0) + m3.Pulse(6230.0));
        const float v = hp.High(rng.Bipolar() * 0.8f + metal) * ExpDecay(t, decay);
        out.AddAt(start + i, v * n.velocity * 0.28f, pan);
    }
}

void Shaker(const Note& n, Buffer& out, Rng& rng) {
    const int start = Frames(n.time);
    const int len = Frames(0.09);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Svf bp;
    bp.Set(6000.0, 1.2);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 12 ms rise replaces a sharp attack with the soft rush of moving grains.
        const float env = std::min(1.0f, static_cast<float>(t / 0.012)) * ExpDecay(t, 0.025);
        out.AddAt(start + i, bp.Band(rng.Bipolar()) * env * n.velocity * 0.3f, pan);
    }
}

}  // namespace

void FmTone(Buffer& out, const Note& n, double ratio, double index, double indexDecay, double ampDecay,
            float attack) {
    const int start = Frames(n.time);
    const double hz = MidiToHz(n.midi);
    // High notes get a gentler modulation: their upper sidebands would fold back below the
    // Nyquist frequency as harsh inharmonic fizz.
    index *= std::clamp(6000.0 / (hz * ratio), 0.25, 1.0);
    const double ring = std::max(n.length, ampDecay * 5.0);
    const int len = Frames(ring);
    out.EnsureFrames(start + len);
    const Pan pan = Pan::At(n.pan);
    Osc car, mod;
    const int fadeOut = Frames(0.02);
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double m = mod.Sine(hz * ratio) * index * std::exp(-t / indexDecay);
        const float v = static_cast<float>(std::sin(kTwoPi * car.Phase() + m));
        car.Sine(hz);
        float env = std::min(1.0f, static_cast<float>(t / attack)) * ExpDecay(t, ampDecay);
        // After five decays about 0.7 % of the level is left, so a 20 ms ramp takes the end down
        // to almost zero without a click.
        if (i > len - fadeOut) env *= static_cast<float>(len - i) / static_cast<float>(fadeOut);
        out.AddAt(start + i, v * env * n.velocity * 0.35f, pan);
    }
}

// Snare, Clap, both hats and Shaker draw from the generator once per frame; the others leave it
// alone. Adding or moving one of those hits therefore changes every random choice made after it
// from the same generator.
void PlayNote(Instrument instrument, const Note& note, Buffer& out, Rng& rng) {
    switch (instrument) {
        case Instrument::Bell: Bell(note, out); break;
        case Instrument::Marimba: Marimba(note, out); break;
        case Instrument::Keys: Keys(note, out); break;
        case Instrument::Pluck: Pluck(note, out); break;
        case Instrument::Pad: Pad(note, out); break;
        case Instrument::Bass: Bass(note, out); break;
        case Instrument::Lead: Lead(note, out); break;
        case Instrument::Kick: Kick(note, out); break;
        case Instrument::Snare: Snare(note, out, rng); break;
        case Instrument::Clap: Clap(note, out, rng); break;
        case Instrument::Hat: Hat(note, out, rng, 0.022); break;
        case Instrument::OpenHat: Hat(note, out, rng, 0.11); break;
        case Instrument::Shaker: Shaker(note, out, rng); break;
    }
}

}  // namespace zorbin::synth
