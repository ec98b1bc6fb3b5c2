/*
 * Turns times, pitches and decibels into frames, hertz and gains, and supplies the per-sample
 * parts from which sounds are made. A caller typically loops over frames, draws a sample from an
 * oscillator or the generator, passes it through a filter and scales it by an envelope. Generator,
 * oscillators and filters keep their state between calls, so each voice or channel needs its own
 * instance, stepped once per frame. The envelopes hold no state and depend on time alone.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

// Small building blocks of the sound synthesiser: generator, oscillators, envelopes,
// filters. Everything is deterministic: randomness comes from seeded Rng instances only.
namespace zorbin::synth {

constexpr int kRate = 48000;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
// Rounds to the nearest frame, so 0.012 s gives 576.
inline int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
// Gives an amplitude ratio, not a power ratio: -6 dB is about 0.501.
inline float Db(float db) { return std::pow(10.0f, db / 20.0f); }

// splitmix64: tiny, fast and good enough for noise and composition choices.
class Rng final {
public:
    explicit Rng(uint64_t seed) : _s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // The salt alters the starting hash, so one name can yield several unrelated streams. The
    // unsigned cast keeps bytes above 127 the same whether char is signed or not.
    static Rng FromName(std::string_view name, uint64_t salt = 0) {
        uint64_t h = 1469598103934665603ull ^ salt;  // FNV-1a
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return Rng(h);
    }
    uint64_t Next() {
        uint64_t z = (_s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double a, double b) { return a + (b - a) * Uniform(); }
    // Uniform stays below 1, so Int(12, 28) yields 12 to 27.
    int Int(int lo, int hiExclusive) { return lo + static_cast<int>(Uniform() * (hiExclusive - lo)); }
    float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }
    // Takes one draw whatever p is, so changing a probability does not shift later draws.
    bool Chance(double p) { return Uniform() < p; }

private:
    uint64_t _s;
};

// Band-limited saw and pulse by polyBLEP: bright without the fizz of naive waveforms.
inline double PolyBlep(double t, double dt) {
    // Phase t has just wrapped. At t = 0 the correction is -1, which lifts a saw's -1 to 0, the
    // middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        // The last step before the wrap: the correction climbs towards +1 and pulls the saw's peak
        // down to the same midpoint.
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Each waveform method advances the one shared phase, so calling two of them in a frame would
// double the pitch.
class Osc final {
public:
    explicit Osc(double phase = 0.0) : _phase(phase) {}
    float Sine(double hz) { return static_cast<float>(std::sin(kTwoPi * Advance(hz))); }
    float Saw(double hz) {
        const double dt = hz / kRate;
        const double t = Advance(hz);
        return static_cast<float>(2.0 * t - 1.0 - PolyBlep(t, dt));
    }
    float Pulse(double hz, double width = 0.5) {
        const double dt = hz / kRate;
        const double t = Advance(hz);
        double v = t < width ? 1.0 : -1.0;
        v += PolyBlep(t, dt);
        // Shifts the phase so that the falling edge at `width` lands on 0, where PolyBlep expects
        // a jump.
        v -= PolyBlep(std::fmod(t + 1.0 - width, 1.0), dt);
        return static_cast<float>(v - (2.0 * width - 1.0));  // zero mean at any width
    }
    float Triangle(double hz) {
        const double t = Advance(hz);
        return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
    }
    double Phase() const { return _phase; }

private:
    // Returns the phase before the step.
    double Advance(double hz) {
        const double p = _phase;
        _phase += hz / kRate;
        // Keeps the phase in [0, 1) for negative steps too.
        _phase -= std::floor(_phase);
        return p;
    }
    double _phase;
};

// Attack, decay, sustain, release in seconds; `gate` is how long the note is held.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;

    double Length(double gate) const { return gate + release; }
    float At(double t, double gate) const {
        auto held = [&](double u) {
            if (u < attack) return attack > 0 ? u / attack : 1.0;
            u -= attack;
            if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
            return sustain;
        };
        if (t < 0) return 0.0f;
        if (t < gate) return static_cast<float>(held(t));
        const double r = t - gate;
        if (r >= release) return 0.0f;
        // Release starts from the level reached at the gate, so a note let go during attack or
        // decay does not jump. The squared ramp leaves a quarter of that level halfway through.
        return static_cast<float>(held(gate) * (1.0 - r / release) * (1.0 - r / release));
    }
};

// Exceeds 1 for negative t, so callers clamp or test the time first.
inline float ExpDecay(double t, double seconds) { return static_cast<float>(std::exp(-t / seconds)); }

// Zero-delay-feedback state-variable filter (Simper): stable when swept, any cutoff.
class Svf final {
public:
    // Changes coefficients but not the integrator state, so the cutoff can move during a sound.
    // The upper clamp keeps tan away from its pole at half the sample rate.
    void Set(double cutoffHz, double q) {
        cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.49);
        _g = std::tan(std::numbers::pi * cutoffHz / kRate);
        _k = 1.0 / std::max(q, 0.05);
        _a1 = 1.0 / (1.0 + _g * (_g + _k));
        _a2 = _g * _a1;
        _a3 = _g * _a2;
    }
    // Steps the filter; read Low/Band/High afterwards.
    void Process(float x) {
        const double v3 = x - _ic2;
        const double v1 = _a1 * _ic1 + _a2 * v3;
        const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        _low = v2;
        _band = v1;
        _high = x - _k * v1 - v2;
    }
    // Low, Band and High each step the filter. To use several outputs of one sample, call Process
    // once and read the members.
    float Low(float x) { Process(x); return static_cast<float>(_low); }
    float Band(float x) { Process(x); return static_cast<float>(_band); }
    float High(float x) { Process(x); return static_cast<float>(_high); }

private:
    // With these defaults Low and Band give silence, so Set has to come before the first sample.
    double _g = 0, _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    double _ic1 = 0, _ic2 = 0, _low = 0, _band = 0, _high = 0;
};

class OnePole final {
public:
    void SetCutoff(double hz) { _a = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate); }
    float Low(float x) {
        _y += _a * (x - _y);
        return static_cast<float>(_y);
    }
    // Also steps the low-pass, whose output is what gets subtracted.
    float High(float x) { return x - Low(x); }

private:
    double _a = 1.0, _y = 0.0;
};

inline float SoftClip(float x) { return std::tanh(x); }

// Removes any offset below `hz` from both channels (one-pole high-pass).
template <class B>
void RemoveDc(B& b, double hz = 15.0) {
    // One filter per channel, since each carries its own running value.
    OnePole l, r;
    l.SetCutoff(hz);
    r.SetCutoff(hz);
    for (size_t i = 0; i < b.l.size(); ++i) {
        b.l[i] = l.High(b.l[i]);
        b.r[i] = r.High(b.r[i]);
    }
}

}  // namespace zorbin::synth
