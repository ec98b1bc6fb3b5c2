#pragma once

#include <string_view>
#include <vector>

#include "Dsp.h"
#include "Song.h"

namespace zorbin::synth {

// A chord as MIDI notes, lowest first.
struct Chord {
    std::vector<int> notes;
    int Root() const { return notes.front(); }
};

// Triads and sevenths on a root ("maj", "min", "sus2", "sus4", "maj7", "min7", "dom7", "add9").
Chord MakeChord(int root, std::string_view quality);

// Scale degrees as semitones above the key's tonic; Pick wraps octaves.
struct Scale {
    int tonic = 60;
    std::vector<int> steps;  // e.g. {0, 2, 4, 7, 9} for major pentatonic
    int Note(int degree) const;
    // The scale note nearest `midi` (ties go up).
    int Nearest(int midi) const;
    int DegreeOf(int midi) const;
};

Scale MajorPentatonic(int tonic);
Scale Major(int tonic);
Scale MinorPentatonic(int tonic);

// One bar of a 16-step grid: 'x' full, 'o' softer, '-' ghost, '.' rest.
void Pattern(Song& song, Track& track, int bar, std::string_view steps, int midi = 60, float velocity = 1.0f,
             float pan = 0.0f, double stepBeats = 0.25);

// Sustained chord over `bars` bars.
void Sustain(Song& song, Track& track, int bar, int bars, const Chord& chord, int octaveShift = 0,
             float velocity = 1.0f);

// Chord tones cycled by `order` (indices into the chord, past its size going up an octave),
// one per `stepBeats`, through `bars` bars.
void Arpeggio(Song& song, Track& track, int bar, int bars, const Chord& chord, const std::vector<int>& order,
              double stepBeats, int octaveShift, float velocity, float gate = 0.9f, float panSpread = 0.0f);

// Bass on the chord's root with a rhythm of the 16-step grid; 'o' plays the fifth, 'u' the octave.
void BassLine(Song& song, Track& track, int bar, const Chord& chord, std::string_view steps, int octave = 36);

// A melody over the chords (one per bar), phrased in pairs of bars: a rhythm motif repeats
// with answering variations, strong beats take chord tones, the rest move stepwise through
// `scale`, and the phrase ends on a long chord tone.
struct MelodyStyle {
    int low = 64, high = 84;
    double restChance = 0.12;
    float velocity = 0.9f;
    double gate = 0.85;
};
void Melody(Song& song, Track& track, int bar, const std::vector<Chord>& chords, const Scale& scale, Rng& rng,
            const MelodyStyle& style);

}  // namespace zorbin::synth
