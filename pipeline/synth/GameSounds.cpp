// The sounds of a level: the zorbin's moves, pickups, hits and the level's end.
// Pitches sit in C major so that effects and music never clash.
#include "Clips.h"
#include "Effects.h"
#include "Instruments.h"
#include "SfxKit.h"

namespace zorbin::synth {

namespace {

// Equal-tempered pitches in hertz. The octave digit changes at C, so kB5 lies just below kC6, and
// one octave up doubles the value.
constexpr double kC5 = 523.25, kG5 = 783.99, kA5 = 880.0, kB5 = 987.77;
constexpr double kC6 = 1046.5, kD6 = 1174.66, kE6 = 1318.51, kG6 = 1567.98, kA6 = 1760.0, kB6 = 1975.53;
constexpr double kC7 = 2093.0, kD7 = 2349.32, kE7 = 2637.02;

// Two rising sweeps an octave apart (330 to 880 and 660 to 1760 Hz) fuse into one voice. The upper
// one is quiet and low-passed, so it adds edge without being heard as a second note, and the short
// noise marks the take-off.
Buffer JumpStart(Rng& rng) {
    Buffer b;
    AddSweep(b, {.length = 0.2, .glide = 0.12, .f0 = 330, .f1 = 880, .wave = Wave::Triangle, .decay = 0.07, .gain = 0.9f});
    AddSweep(b, {.length = 0.16, .glide = 0.1, .f0 = 660, .f1 = 1760, .wave = Wave::Square, .decay = 0.04, .gain = 0.12f,
                 .lowpassHz = 4000});
    AddNoise(b, rng, {.length = 0.06, .c0 = 1800, .c1 = 3500, .q = 0.9, .decay = 0.015, .gain = 0.35f});
    return b;
}

Buffer DoubleJump(Rng& rng) {
    Buffer b;
    AddSweep(b, {.length = 0.1, .glide = 0.07, .f0 = kC5, .f1 = kC6, .wave = Wave::Triangle, .decay = 0.05, .gain = 0.8f});
    // Starts as the first sweep's glide ends, a fifth higher, so the ear hears two separate leaps,
    // C5 to C6 and then G5 to G6.
    AddSweep(b, {.start = 0.07, .length = 0.2, .glide = 0.09, .f0 = kG5, .f1 = kG6, .wave = Wave::Triangle, .decay = 0.07,
                 .gain = 0.85f});
    AddChime(b, 0.1, kC7, 0.4f, 0.12);
    AddNoise(b, rng, {.length = 0.05, .c0 = 2500, .c1 = 5000, .decay = 0.012, .gain = 0.25f});
    // Applied after all the layers are in the buffer, so they share one room.
    AddRoom(b, 0.25f);
    return b;
}

// Has no sharp transient: the noise swells and the sine fades in over 0.03 s, which sets it apart
// from JumpStart.
Buffer JumpFromNowhere(Rng& rng) {
    Buffer b;
    AddNoise(b, rng, {.length = 0.3, .c0 = 600, .c1 = 3200, .q = 1.6, .gain = 1.2f, .swell = true});
    AddSweep(b, {.length = 0.28, .glide = 0.2, .f0 = 440, .f1 = 990, .wave = Wave::Sine, .attack = 0.03, .decay = 0.12,
                 .gain = 0.5f});
    return b;
}

Buffer Step(Rng& rng) {
    Buffer b;
    // One factor scales every frequency in the three layers, so a step sounds larger or smaller as
    // a whole. The thump starts anywhere from 132 to 172.5 Hz. It is drawn before the noise uses
    // the generator, so moving this line would change the result.
    const double k = rng.Range(0.88, 1.15);
    AddSweep(b, {.length = 0.07, .glide = 0.04, .f0 = 150 * k, .f1 = 85 * k, .decay = 0.022, .gain = 0.9f});
    AddNoise(b, rng, {.length = 0.04, .c0 = 2400 * k, .c1 = 1800 * k, .q = 0.7, .filter = FilterKind::High,
                      .decay = 0.008, .gain = 0.35f});
    AddNoise(b, rng, {.length = 0.05, .c0 = 700 * k, .c1 = 500 * k, .filter = FilterKind::Low, .decay = 0.015,
                      .gain = 0.4f});
    return b;
}

Buffer Landing(Rng& rng) {
    Buffer b;
    // As in Step, one draw shifts the whole impact, but the noise layers glide to fixed ends of
    // 400 and 2000 Hz. The main sweep starts between 108 and 134.4 Hz.
    const double k = rng.Range(0.9, 1.12);
    AddSweep(b, {.length = 0.25, .glide = 0.09, .f0 = 120 * k, .f1 = 45 * k, .decay = 0.08, .gain = 1.0f});
    AddNoise(b, rng, {.length = 0.18, .c0 = 1100 * k, .c1 = 400, .filter = FilterKind::Low, .decay = 0.05, .gain = 0.9f});
    AddNoise(b, rng, {.start = 0.005, .length = 0.06, .c0 = 3000 * k, .c1 = 2000, .q = 0.8, .decay = 0.012, .gain = 0.3f});
    return b;
}

// Two chimes 50 ms apart, with a faint octave above the second to brighten it. GameSounds passes
// pairs a fifth apart, such as E6 and B6, so each variant keeps the same interval at a different
// height.
Buffer Crystal(double first, double second, Rng& rng) {
    Buffer b;
    AddChime(b, 0.0, first, 0.9f, 0.22, 3.5, 1.4, -0.2f);
    AddChime(b, 0.05, second, 0.85f, 0.3, 3.5, 1.4, 0.2f);
    AddChime(b, 0.05, second * 2.0, 0.2f, 0.15, 2.0, 0.8);
    AddNoise(b, rng, {.length = 0.25, .c0 = 7000, .c1 = 9000, .q = 0.8, .attack = 0.01, .decay = 0.08, .gain = 0.1f});
    AddRoom(b, 0.4f, 0.7f);
    return b;
}

Buffer LateSwitch(double from, double to, double chime, Rng& rng) {
    Buffer b;
    // A resonant saw opening up: the zorbin's speed boost.
    const int len = Frames(0.45);
    b.EnsureFrames(len);
    // Two saws 0.8 % apart drift in and out of phase; at 220 Hz they beat about 1.8 times a
    // second.
    Osc saw1, saw2;
    Svf f;
    const Pan centre;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The cutoff rises from 400 to 6000 Hz in a quarter of a second. The power makes it climb
        // by equal ratios in equal times, passing about 1549 Hz halfway.
        f.Set(400.0 * std::pow(15.0, std::min(1.0, t / 0.25)), 3.0);
        // The same kind of glide for pitch: from 110 to 220 it passes 155.6 Hz at 0.1 s, half an
        // octave up. `from` must not be zero.
        const double hz = from * std::pow(to / from, std::min(1.0, t / 0.2));
        const float v = f.Low(0.5f * saw1.Saw(hz) + 0.5f * saw2.Saw(hz * 1.008));
        // Fades in over 10 ms to avoid a click, holds until 0.15 s, then decays. Without the max,
        // ExpDecay would return more than 1 during the hold.
        const float env = std::min(1.0f, static_cast<float>(t / 0.01)) * ExpDecay(std::max(0.0, t - 0.15), 0.09);
        b.AddAt(i, v * env * 0.6f, centre);
    }
    AddNoise(b, rng, {.length = 0.35, .c0 = 800, .c1 = 6000, .q = 1.2, .gain = 0.6f, .swell = true});
    AddChime(b, 0.16, chime, 0.6f, 0.18);
    AddRoom(b, 0.25f);
    return b;
}

// Direction tells the two colours apart by ear: blue falls from G6 to C6, the other rises from G5
// to D6. Both end with the same short noise layer, so they still sound like one kind of event.
Buffer ColorSwitch(bool blue, Rng& rng) {
    Buffer b;
    if (blue) {
        // Cool: a glassy drop.
        AddSweep(b, {.length = 0.16, .glide = 0.06, .f0 = kG6, .f1 = kC6, .wave = Wave::Sine, .decay = 0.06, .gain = 0.8f});
        AddChime(b, 0.0, kE6, 0.35f, 0.08, 2.0, 1.0);
    } else {
        // Warm: a reedy rise.
        AddSweep(b, {.length = 0.16, .glide = 0.06, .f0 = kG5, .f1 = kD6, .wave = Wave::Square, .decay = 0.06,
                     .gain = 0.45f, .lowpassHz = 2500});
        // Repeats the square's sweep as a triangle, giving body under the low-passed edge.
        AddSweep(b, {.length = 0.16, .glide = 0.06, .f0 = kG5, .f1 = kD6, .wave = Wave::Triangle, .decay = 0.06,
                     .gain = 0.6f});
    }
    AddNoise(b, rng, {.length = 0.05, .c0 = 4000, .c1 = 7000, .decay = 0.01, .gain = 0.15f});
    return b;
}

// Layers a long falling square, a noise burst and a low thump, then degrades the mix in place. The
// order matters: the crush needs every layer present, and the room comes afterwards so that its
// tail stays smooth.
Buffer Death(Rng& rng) {
    Buffer b;
    AddSweep(b, {.length = 0.85, .glide = 0.7, .f0 = kA5, .f1 = 100, .wave = Wave::Square, .attack = 0.005, .decay = 0.35,
                 .gain = 0.5f, .vibratoHz = 14, .vibratoDepth = 0.04, .lowpassHz = 3000});
    AddNoise(b, rng, {.length = 0.3, .c0 = 5000, .c1 = 300, .filter = FilterKind::Low, .decay = 0.07, .gain = 1.0f});
    AddSweep(b, {.length = 0.3, .glide = 0.15, .f0 = 140, .f1 = 40, .decay = 0.1, .gain = 0.9f});
    // Crushed to a coarse sample rate: the sound breaks up like the zorbin.
    float held = 0.0f;
    for (int i = 0; i < b.Frames(); ++i) {
        // Takes a new value every sixth frame, which brings the effective rate down to 8 kHz. It
        // is read before the line below overwrites the sample.
        if (i % 6 == 0) held = b.l[static_cast<size_t>(i)];
        // Blends from clean to crushed over 12000 frames, so the attack stays crisp and frame 6000
        // is an even mix.
        const float m = std::min(1.0f, static_cast<float>(i) / static_cast<float>(Frames(0.25)));
        b.l[static_cast<size_t>(i)] = (1.0f - m) * b.l[static_cast<size_t>(i)] + m * held;
        // Copies the left side, so the result is mono. A layer panned to one side would lose its
        // placement here.
        b.r[static_cast<size_t>(i)] = b.l[static_cast<size_t>(i)];
    }
    AddRoom(b, 0.2f);
    return b;
}

Buffer Finish(Rng& rng) {
    Buffer b;
    // A C major arpeggio, one note every 65 ms. The last note gets twice the chime decay of the
    // others, so the run comes to rest on it.
    const double notes[] = {kC6, kE6, kG6, kC7};
    for (int i = 0; i < 4; ++i) {
        AddChime(b, i * 0.065, notes[i], 0.75f, i == 3 ? 0.5 : 0.25, 3.5, 1.3, -0.3f + 0.2f * i);
        // Inverts MidiToHz, because PlayNote wants a MIDI number, and halves the frequency to
        // sound an octave below the chime. For C6, 1046.5 / 2 = 523.25 Hz gives note 72.
        PlayNote(Instrument::Pluck, {i * 0.065, 0.1, 69.0 + 12.0 * std::log2(notes[i] / 2 / 440.0), 0.6f, 0.0f}, b, rng);
    }
    // Begins just after the fourth note at 0.195 s, so the shimmer fills the ring-out and not the
    // run.
    AddNoise(b, rng, {.start = 0.2, .length = 0.8, .c0 = 8000, .c1 = 12000, .filter = FilterKind::High, .gain = 0.15f,
                      .swell = true});
    AddRoom(b, 0.45f, 0.75f);
    return b;
}

// Opens on 620 Hz, which is none of the named pitches, so it reads as struck metal; the chimes on
// E6 and B6 then bring the sound back to the key.
Buffer SkatePickup(Rng& rng) {
    Buffer b;
    AddChime(b, 0.0, 620.0, 0.6f, 0.25, 1.41, 4.0);
    AddSweep(b, {.length = 0.4, .glide = 0.3, .f0 = 600, .f1 = 1250, .wave = Wave::Saw, .attack = 0.01, .decay = 0.15,
                 .gain = 0.3f, .lowpassHz = 5000});
    AddNoise(b, rng, {.length = 0.45, .c0 = 3000, .c1 = 9000, .q = 1.5, .gain = 0.5f, .swell = true});
    AddChime(b, 0.12, kE6, 0.7f, 0.25);
    AddChime(b, 0.18, kB6, 0.45f, 0.2);
    AddRoom(b, 0.3f);
    return b;
}

Buffer BoltPickup(Rng& rng) {
    Buffer b;
    const int len = Frames(0.42);
    b.EnsureFrames(len);
    Osc buzz;
    Svf f;
    const Pan centre;
    double jitter = 1.0;
    for (int i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A new random pitch factor every 240 frames, or 5 ms, makes the 110 Hz saw jump between
        // 93.5 and 132 Hz like an unsteady arc.
        if (i % 240 == 0) jitter = rng.Range(0.85, 1.2);
        // Updates every eighth frame to save the tangent in Set. Frame 0 is included, so the
        // filter is ready before its first sample. The centre moves from 900 to nearly 3900 Hz.
        if ((i & 7) == 0) f.Set(900.0 + 3000.0 * t / 0.42, 4.0);
        const float v = f.Band(buzz.Saw(110.0 * jitter));
        b.AddAt(i, v * ExpDecay(t, 0.14) * 1.4f, centre);
    }
    AddSweep(b, {.length = 0.3, .glide = 0.22, .f0 = kA5 / 2, .f1 = kA6, .wave = Wave::Square, .decay = 0.12, .gain = 0.3f,
                 .lowpassHz = 6000});
    // Nine tiny clicks at random times in the first 0.3 s. Each start is drawn before that click's
    // noise, so changing the count shifts the draws that follow.
    for (int k = 0; k < 9; ++k)
        AddNoise(b, rng, {.start = rng.Range(0.0, 0.3), .length = 0.02, .c0 = 6000, .c1 = 6000, .q = 0.6,
                          .filter = FilterKind::High, .decay = 0.004, .gain = 0.7f});
    AddChime(b, 0.08, kD7, 0.35f, 0.15);
    return b;
}

// A falling thump and dull noise carry the weight. The 30 ms square near 200 Hz adds a knock at
// the front that small speakers can reproduce.
Buffer BodyHit(Rng& rng) {
    Buffer b;
    AddSweep(b, {.length = 0.16, .glide = 0.06, .f0 = 170, .f1 = 70, .decay = 0.05, .gain = 1.0f});
    AddNoise(b, rng, {.length = 0.12, .c0 = 700, .c1 = 350, .filter = FilterKind::Low, .decay = 0.035, .gain = 1.0f});
    AddSweep(b, {.length = 0.03, .f0 = 210, .f1 = 200, .wave = Wave::Square, .decay = 0.01, .gain = 0.25f,
                 .lowpassHz = 1500});
    return b;
}

// Two steady tones a fourth apart, B5 then E6, the second starting exactly where the first ends.
// The first has a decay far longer than its 0.06 s, so it stays nearly level until the change.
Buffer Coin(Wave wave, double sheen, Rng&) {
    Buffer b;
    AddSweep(b, {.length = 0.06, .f0 = kB5, .f1 = kB5, .wave = wave, .decay = 1.0, .gain = 0.35f, .lowpassHz = 7000});
    AddSweep(b, {.start = 0.06, .length = 0.4, .f0 = kE6, .f1 = kE6, .wave = wave, .decay = 0.12, .gain = 0.35f,
                 .lowpassHz = 7000});
    AddChime(b, 0.06, kE6, static_cast<float>(sheen), 0.18, 2.0, 0.7);
    return b;
}

Buffer FlyingWhoosh(Rng& rng) {
    Buffer b;
    AddNoise(b, rng, {.length = 0.5, .c0 = 500, .c1 = 1900, .q = 1.3, .gain = 1.4f, .swell = true});
    // Overlaps the last 0.2 s of the first noise and starts at the 1900 Hz where that one ends, so
    // the two read as a single pass that rises and falls within one second.
    AddNoise(b, rng, {.start = 0.3, .length = 0.7, .c0 = 1900, .c1 = 600, .q = 1.1, .gain = 1.0f, .swell = true});
    return b;
}

// Two seconds of grinding wheels that loop: the noise is one period filtered from rest and
// folded, the wobbles have whole cycles in the period.
Buffer SkatingLoop(Rng& rng) {
    const int loop = Frames(2.0);
    // The extra half second gives the filters room to ring out after the noise stops; FoldLoop
    // then carries that tail back to the start, which hides the seam.
    const int total = loop + Frames(0.5);
    std::vector<float> noise(static_cast<size_t>(loop));
    for (auto& v : noise) v = rng.Bipolar();
    Buffer b;
    b.Resize(total);
    Svf grit, rumble;
    grit.Set(2600.0, 2.2);
    rumble.Set(280.0, 0.8);
    for (int i = 0; i < total; ++i) {
        const float x = i < loop ? noise[static_cast<size_t>(i)] : 0.0f;
        const float v = 0.7f * grit.Band(x) + 0.9f * rumble.Low(x);
        b.l[static_cast<size_t>(i)] = v;
    }
    // Copied before folding, so both sides are folded alike.
    b.r = b.l;
    b.FoldLoop(loop);
    Osc whir;
    // The hum and wobble are added after the fold because they already fit the period: 4 Hz makes
    // 8 cycles in two seconds and 0.5 Hz makes one. The hum's 3 Hz vibrato averages out, leaving
    // 440 whole cycles. Any new frequency here must also complete whole cycles in the loop.
    for (int i = 0; i < loop; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 0.75 + 0.15 * std::sin(kTwoPi * 4.0 * t) + 0.1 * std::sin(kTwoPi * 0.5 * t);
        const float hum = 0.12f * whir.Sine(220.0 + 3.0 * std::sin(kTwoPi * 1.0 * t));
        const float v = static_cast<float>((b.l[static_cast<size_t>(i)] + hum) * wobble);
        b.l[static_cast<size_t>(i)] = v;
        b.r[static_cast<size_t>(i)] = v;
    }
    return b;
}

// Eight seconds of distant fireworks, wide in stereo, looping for the level-complete screen.
Buffer Fireworks(Rng& rng) {
    const double loopSeconds = 8.0;
    Buffer b;
    // Three spare seconds hold whatever starts near the end: a rocket launched just before 8 s can
    // bang at 8.8 s and crackle until about 10 s, which leaves a second for the reverb.
    b.Resize(Frames(loopSeconds + 3.0));
    double t = 0.1;
    // Launches are 0.5 to 1.3 s apart, which gives 7 to 16 rockets. Only the launch has to fall
    // inside the loop.
    while (t < loopSeconds) {
        const float pan = rng.Bipolar() * 0.8f;
        const double whistle = rng.Range(0.45, 0.8);
        // The whistle glides for its full length and stops where the bang begins. Braced
        // initialisers are evaluated left to right, so f0 is drawn before f1 and the stream stays
        // reproducible.
        AddSweep(b, {.start = t, .length = whistle, .glide = whistle, .f0 = rng.Range(700, 1000),
                     .f1 = rng.Range(1800, 2600), .attack = 0.05, .decay = 1.0, .gain = 0.08f, .pan = pan,
                     .vibratoHz = 9, .vibratoDepth = 0.01});
        const double bang = t + whistle;
        AddNoise(b, rng, {.start = bang, .length = 0.5, .c0 = 2200, .c1 = 500, .filter = FilterKind::Low,
                          .decay = 0.12, .gain = 1.0f, .pan = pan});
        AddSweep(b, {.start = bang, .length = 0.35, .glide = 0.2, .f0 = 90, .f1 = 40, .decay = 0.12, .gain = 0.6f,
                     .pan = pan});
        const int crackles = rng.Int(12, 28);
        for (int k = 0; k < crackles; ++k) {
            const double at = bang + 0.1 + rng.Range(0.0, 1.1);
            // Crackles scatter around the rocket's own position. The clamp is needed because 0.8 +
            // 0.4 would pass the edge of the pan range.
            AddNoise(b, rng, {.start = at, .length = 0.012, .c0 = 5000, .c1 = 5000, .q = 0.7,
                              .filter = FilterKind::High, .decay = 0.003, .gain = static_cast<float>(rng.Range(0.2, 0.6)),
                              .pan = std::clamp(pan + rng.Bipolar() * 0.4f, -1.0f, 1.0f)});
        }
        t += rng.Range(0.5, 1.3);
    }
    // The reverb goes into its own buffer, since ApplyReverb adds only the wet signal and must not
    // read its own output.
    Buffer room;
    ReverbSettings r;
    r.roomSize = 0.88f;
    r.damping = 0.5f;
    r.wet = 0.8f;
    ApplyReverb(b, room, r);
    // Drops the frames that the pre-delay added, so both buffers have the same length when mixed.
    room.Resize(b.Frames());
    b.Mix(room, 1.0f);
    // Folding follows the mix so that the reverb wraps as well: what sounds at 9 s is heard at 1 s
    // of the loop.
    b.FoldLoop(Frames(loopSeconds));
    return b;
}

// The level is done: a bright fanfare over a held chord.
Buffer FinishedJingle(Rng& rng) {
    Buffer b;
    const double step = 0.125;  // eighths at 120 BPM
    // G4, C5, E5, G5 and C6: a rising C major triad whose last note is held for 1.4 s while the
    // others fill 0.9 of a step. The bell doubles each an octave higher.
    const int melody[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) {
        const double len = i == 4 ? 1.4 : step * 0.9;
        PlayNote(Instrument::Lead, {i * step, len, static_cast<double>(melody[i]), 0.8f, 0.0f}, b, rng);
        PlayNote(Instrument::Bell, {i * step, len, static_cast<double>(melody[i] + 12), 0.5f, 0.2f}, b, rng);
    }
    // Enters at 0.5 s together with the last melody note. The chord is C, E and G with a D on top,
    // an added ninth that keeps it open.
    for (int n : {60, 64, 67, 74}) PlayNote(Instrument::Pad, {4 * step, 1.6, static_cast<double>(n), 1.0f, 0.0f}, b, rng);
    PlayNote(Instrument::Bass, {4 * step, 1.2, 36.0, 0.9f, 0.0f}, b, rng);
    // Eight plucks, 62.5 ms apart, run from 0.5 to 0.9375 s over the held chord and alternate
    // between the sides.
    for (int i = 0; i < 8; ++i)
        PlayNote(Instrument::Pluck, {4 * step + i * step / 2, 0.08, static_cast<double>(84 + (i % 4) * 3 - (i % 2) * 5),
                                     0.4f, i % 2 ? 0.4f : -0.4f},
                 b, rng);
    // Kick and clap land on the same instant as the chord to mark the arrival. Both render a fixed
    // length, so the 0.2 given here has no effect.
    PlayNote(Instrument::Kick, {4 * step, 0.2, 36.0, 0.8f, 0.0f}, b, rng);
    PlayNote(Instrument::Clap, {4 * step, 0.2, 60.0, 0.6f, 0.0f}, b, rng);
    AddRoom(b, 0.6f, 0.8f);
    return b;
}

}  // namespace

// Builds the list without rendering anything: each entry stores a function that is given a
// generator when it is called. Entries that share a function, such as the four steps, can differ
// only through that generator.
std::vector<ClipSpec> GameSounds() {
    std::vector<ClipSpec> c;
    c.push_back({"JumpStart", 1, false, -1.0f, JumpStart});
    c.push_back({"DoubleJump", 1, false, -1.0f, DoubleJump, 3.0f});
    c.push_back({"JumpFromNowhere", 1, false, -1.0f, JumpFromNowhere});
    for (int i = 0; i < 4; ++i) c.push_back({"Step" + std::to_string(i), 1, false, -2.0f, Step});
    for (int i = 0; i < 3; ++i) c.push_back({"Landing" + std::to_string(i), 1, false, -1.0f, Landing});
    const double crystals[3][2] = {{kE6, kB6}, {kG6, kD7}, {kA6, kE7}};
    for (int i = 0; i < 3; ++i)
        c.push_back({"CrystalPickup" + std::to_string(i), 1, false, -1.0f,
                     [a = crystals[i][0], b = crystals[i][1]](Rng& r) { return Crystal(a, b, r); }, 8.0f});
    c.push_back({"LateColorSwitch0", 1, false, -1.0f, [](Rng& r) { return LateSwitch(110, 220, kG6, r); }});
    c.push_back({"LateColorSwitch1", 1, false, -1.0f, [](Rng& r) { return LateSwitch(131, 262, kC7, r); }});
    c.push_back({"ColorSwitchBlue", 1, false, -1.0f, [](Rng& r) { return ColorSwitch(true, r); }, 4.0f});
    c.push_back({"ColorSwitchRed", 1, false, -1.0f, [](Rng& r) { return ColorSwitch(false, r); }, 4.0f});
    c.push_back({"Death", 1, false, -1.0f, Death});
    c.push_back({"Finish", 1, false, -1.0f, Finish});
    c.push_back({"SkatePickup", 1, false, -1.0f, SkatePickup});
    c.push_back({"BoltPickup", 1, false, -1.0f, BoltPickup});
    c.push_back({"BodyHit", 1, false, -1.0f, BodyHit});
    c.push_back({"Coin0", 1, false, -3.0f, [](Rng& r) { return Coin(Wave::Square, 0.25, r); }});
    c.push_back({"Coin1", 1, false, -3.0f, [](Rng& r) { return Coin(Wave::ThinPulse, 0.3, r); }});
    c.push_back({"FlyingWhoosh", 1, false, -1.0f, FlyingWhoosh});
    // The flag is true for this clip and Fireworks, the two renderers that fold their tails into a
    // seamless period.
    c.push_back({"SkatingLoop", 1, true, -1.0f, SkatingLoop});
    c.push_back({"Fireworks", 2, true, -1.0f, Fireworks});
    c.push_back({"FinishedJingle", 2, false, -1.0f, FinishedJingle});
    return c;
}

}  // namespace zorbin::synth
