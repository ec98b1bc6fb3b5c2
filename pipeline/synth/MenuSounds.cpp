// The interface: clicks, screen moves and the chimes of the level panels.
#include "Clips.h"
#include "Instruments.h"
#include "Music.h"
#include "SfxKit.h"

namespace zorbin::synth {

namespace {

// Pitches are in hertz because AddChime takes a frequency and works out the note number itself:
// 1046.5 becomes 69 + 12 * log2(1046.5 / 440) = 84.
constexpr double kC6 = 1046.5, kD6 = 1174.66, kE6 = 1318.51, kG6 = 1567.98;
constexpr double kC7 = 2093.0, kE7 = 2637.02, kG7 = 3135.96;

Buffer ButtonClick(Rng& rng) {
    Buffer b;
    // The pitch falls for 20 ms, then holds at 1250 Hz; with a 12 ms decay the tone is down to
    // about 2% by the end.
    AddSweep(b, {.length = 0.05, .glide = 0.02, .f0 = 1900, .f1 = 1250, .decay = 0.012, .gain = 0.9f});
    AddNoise(b, rng, {.length = 0.012, .c0 = 6000, .c1 = 6000, .filter = FilterKind::High, .decay = 0.002, .gain = 0.4f});
    return b;
}

Buffer Swoosh(Rng& rng, double length, double from, double to, float tone) {
    Buffer b;
    // With swell set, AddNoise shapes the loudness from the position in the burst and ignores
    // attack and decay.
    AddNoise(b, rng, {.length = length, .c0 = from, .c1 = to, .q = 1.4, .gain = 1.3f, .swell = true});
    // The optional tone tracks the noise two octaves lower: noise from 300 to 3200 Hz gets a sweep
    // from 75 to 800 Hz. A tone of 0 leaves the noise alone.
    if (tone > 0.0f)
        AddSweep(b, {.length = length, .glide = length, .f0 = from / 4, .f1 = to / 4, .attack = length * 0.4,
                     .decay = length * 0.4, .gain = tone});
    return b;
}

Buffer Objective(double hz, Rng& rng) {
    Buffer b;
    AddChime(b, 0.0, hz, 0.8f, 0.35, 3.5, 1.5);
    AddChime(b, 0.0, hz * 2.0, 0.25f, 0.2, 2.0, 0.6);
    AddChime(b, 0.03, hz * 1.5, 0.2f, 0.25, 3.5, 1.0, 0.3f);
    AddNoise(b, rng, {.length = 0.3, .c0 = 9000, .c1 = 12000, .filter = FilterKind::High, .attack = 0.01, .decay = 0.1,
                      .gain = 0.08f});
    // Comes last, since the room is computed from what the buffer already holds; a layer added
    // afterwards would stay dry.
    AddRoom(b, 0.4f, 0.7f);
    return b;
}

Buffer LevelProgress(Rng& rng) {
    Buffer b;
    const double notes[] = {kC6, kD6, kE6, kG6};
    for (int i = 0; i < 4; ++i)
        AddChime(b, i * 0.045, notes[i], 0.5f + 0.1f * i, 0.12, 4.0, 1.2, -0.3f + 0.2f * i);
    AddNoise(b, rng, {.length = 0.3, .c0 = 4000, .c1 = 9000, .q = 1.0, .gain = 0.15f, .swell = true});
    AddRoom(b, 0.3f);
    return b;
}

Buffer RevealObjectives(Rng& rng) {
    Buffer b;
    const double notes[] = {kC6, kE6, kG6, kC7, kE7, kG7};
    // Each chime rings far longer than the 35 ms step, so the six notes pile up into one chord
    // while the pan moves from -0.5 to 0.5.
    for (int i = 0; i < 6; ++i) AddChime(b, i * 0.035, notes[i], 0.55f, 0.25, 3.5, 1.2, -0.5f + 0.2f * i);
    AddNoise(b, rng, {.length = 0.6, .c0 = 6000, .c1 = 12000, .q = 0.8, .filter = FilterKind::High, .gain = 0.12f,
                      .swell = true});
    AddRoom(b, 0.45f, 0.75f);
    return b;
}

Buffer UnlockLock(Rng& rng) {
    Buffer b;
    for (double at : {0.0, 0.07})
        AddNoise(b, rng, {.start = at, .length = 0.02, .c0 = 3500, .c1 = 3000, .q = 2.0, .decay = 0.004, .gain = 1.2f});
    AddChime(b, 0.07, 420.0, 0.5f, 0.08, 1.41, 3.0);
    AddChime(b, 0.14, kG6, 0.7f, 0.3);
    AddChime(b, 0.2, kC7, 0.6f, 0.35);
    AddRoom(b, 0.35f);
    return b;
}

}  // namespace

std::vector<ClipSpec> MenuSounds() {
    std::vector<ClipSpec> c;
    c.push_back({"ButtonClick", 1, false, -3.0f, ButtonClick});
    // Swoosh and Objective need extra arguments, so lambdas fix those and leave a function of the
    // generator alone, like ButtonClick.
    c.push_back({"MenuMoveTransition", 1, false, -1.0f, [](Rng& r) { return Swoosh(r, 0.45, 400, 2600, 0.0f); }});
    c.push_back({"Woosh0", 1, false, -2.0f, [](Rng& r) { return Swoosh(r, 0.5, 300, 3200, 0.15f); }});
    c.push_back({"Woosh1", 1, false, -2.0f, [](Rng& r) { return Swoosh(r, 0.6, 3000, 400, 0.15f); }});
    c.push_back({"Objective0", 1, false, -2.5f, [](Rng& r) { return Objective(kC6, r); }});
    c.push_back({"Objective1", 1, false, -2.5f, [](Rng& r) { return Objective(kE6, r); }});
    c.push_back({"Objective2", 1, false, -2.5f, [](Rng& r) { return Objective(kG6, r); }});
    c.push_back({"LevelProgress", 1, false, -2.0f, LevelProgress});
    c.push_back({"RevealObjectives", 1, false, -2.0f, RevealObjectives});
    c.push_back({"UnlockLock", 1, false, -2.0f, UnlockLock});
    return c;
}

std::vector<ClipSpec> MusicTracks() {
    std::vector<ClipSpec> c;
    // The generator passed in is ignored: each song is composed and rendered from fixed seeds of
    // its own.
    c.push_back({"MusicMenu", 2, true, -1.0f, [](Rng&) { return MenuMusic(); }});
    c.push_back({"MusicWorld0", 2, true, -1.0f, [](Rng&) { return World0Music(); }});
    c.push_back({"MusicWorld1", 2, true, -1.0f, [](Rng&) { return World1Music(); }});
    return c;
}

}  // namespace zorbin::synth
