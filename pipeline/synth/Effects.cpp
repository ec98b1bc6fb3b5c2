/*
 * Adds a reverb or an alternating echo of one buffer to another. Both effects sum the input to
 * mono, run it through circular delay lines that are created anew for each call, and add only the
 * wet signal to the output, so the caller supplies the dry sound. Both keep feeding silence once
 * the input ends, so tails ring on as far as the output reaches.
 */
#include "Effects.h"

#include <array>

#include "Dsp.h"

namespace zorbin::synth {

namespace {

class Comb final {
public:
    explicit Comb(int length) : _buf(static_cast<size_t>(length), 0.0f) {}
    float Process(float x, float feedback, float damp) {
        const float y = _buf[_i];
        // A one-pole low-pass inside the loop: each trip round loses more treble, and a higher
        // damp loses it faster.
        _store = y * (1.0f - damp) + _store * damp;
        _buf[_i] = x + _store * feedback;
        if (++_i == _buf.size()) _i = 0;
        return y;
    }

private:
    std::vector<float> _buf;
    size_t _i = 0;
    float _store = 0.0f;
};

class Allpass final {
public:
    explicit Allpass(int length) : _buf(static_cast<size_t>(length), 0.0f) {}
    float Process(float x) {
        const float b = _buf[_i];
        const float y = b - x;
        _buf[_i] = x + b * 0.5f;
        if (++_i == _buf.size()) _i = 0;
        return y;
    }

private:
    std::vector<float> _buf;
    size_t _i = 0;
};

// Freeverb's tunings were made for 44.1 kHz; scaled to our rate.
int Scaled(int samples44k) { return samples44k * kRate / 44100; }

}  // namespace

void ApplyReverb(const Buffer& in, Buffer& out, const ReverbSettings& s) {
    constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    std::vector<Comb> combL, combR;
    std::vector<Allpass> apL, apR;
    for (int c : kCombs) {
        combL.emplace_back(Scaled(c));
        combR.emplace_back(Scaled(c + kSpread));
    }
    for (int a : kAllpasses) {
        apL.emplace_back(Scaled(a));
        apR.emplace_back(Scaled(a + kSpread));
    }
    const int pre = Frames(s.preDelay);
    // `in` and `out` must be different buffers, or the wet signal written ahead by the pre-delay
    // would be read again as input.
    out.EnsureFrames(in.Frames() + pre);
    const float feedback = s.roomSize;
    const float damp = s.damping;
    // Width 1 keeps the sides apart (wet1 = wet, wet2 = 0); width 0 gives both sides the same
    // half-and-half mix.
    const float wet1 = s.wet * (s.width / 2.0f + 0.5f);
    const float wet2 = s.wet * ((1.0f - s.width) / 2.0f);
    constexpr float kInputGain = 0.015f;
    for (int i = 0; i < out.Frames() - pre; ++i) {
        const float x = i < in.Frames() ? (in.l[static_cast<size_t>(i)] + in.r[static_cast<size_t>(i)]) * kInputGain : 0.0f;
        float l = 0.0f, r = 0.0f;
        for (size_t c = 0; c < combL.size(); ++c) {
            l += combL[c].Process(x, feedback, damp);
            r += combR[c].Process(x, feedback, damp);
        }
        for (size_t a = 0; a < apL.size(); ++a) {
            l = apL[a].Process(l);
            r = apR[a].Process(r);
        }
        out.l[static_cast<size_t>(i + pre)] += l * wet1 + r * wet2;
        out.r[static_cast<size_t>(i + pre)] += r * wet1 + l * wet2;
    }
}

void ApplyPingPongDelay(const Buffer& in, Buffer& out, const DelaySettings& s) {
    // At least one frame, since an empty line could not be indexed.
    const int d = std::max(1, Frames(s.seconds));
    out.EnsureFrames(in.Frames());
    std::vector<float> lineL(static_cast<size_t>(d), 0.0f), lineR(static_cast<size_t>(d), 0.0f);
    OnePole toneL, toneR;
    toneL.SetCutoff(s.toneHz);
    toneR.SetCutoff(s.toneHz);
    size_t at = 0;
    for (int i = 0; i < out.Frames(); ++i) {
        const float x = i < in.Frames() ? 0.5f * (in.l[static_cast<size_t>(i)] + in.r[static_cast<size_t>(i)]) : 0.0f;
        const float el = lineL[at];
        const float er = lineR[at];
        // Input enters on the left; each pass crosses to the other side.
        lineL[at] = toneL.Low(x + er * s.feedback);
        // The right line is fed only from the left. With the default settings, before tone
        // filtering, echoes come left at 0.375 s at full level, right at 0.75 s at 0.35, and left
        // at 1.125 s at 0.1225.
        lineR[at] = toneR.Low(el * s.feedback);
        out.l[static_cast<size_t>(i)] += el;
        out.r[static_cast<size_t>(i)] += er;
        if (++at == lineL.size()) at = 0;
    }
}

}  // namespace zorbin::synth
