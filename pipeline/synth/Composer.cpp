/*
 * Turns chords, scales and step strings into notes appended to a song's tracks. Pitches are
 * semitone numbers with 12 to the octave; positions go in as a bar and a beat through Song::At,
 * and lengths are scaled to seconds by the song's tempo. The generators only append, so several
 * can be layered over the same bars. Melody alone draws random numbers, so adding or moving a draw
 * there changes the tunes that follow from the same seed.
 */
#include "Composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace zorbin::synth {

// Root 60 with "min7" gives 60, 63, 67, 70. A name not listed falls through to the major triad.
Chord MakeChord(int root, std::string_view q) {
    if (q == "min") return {{root, root + 3, root + 7}};
    if (q == "sus2") return {{root, root + 2, root + 7}};
    if (q == "sus4") return {{root, root + 5, root + 7}};
    if (q == "maj7") return {{root, root + 4, root + 7, root + 11}};
    if (q == "min7") return {{root, root + 3, root + 7, root + 10}};
    if (q == "dom7") return {{root, root + 4, root + 7, root + 10}};
    if (q == "add9") return {{root, root + 4, root + 7, root + 14}};
    return {{root, root + 4, root + 7}};
}

int Scale::Note(int degree) const {
    const int n = static_cast<int>(steps.size());
    // Rounds down for negative degrees too, which keeps idx within 0 to n - 1. In a major scale on
    // 60, degree 9 gives octave 1, index 2 and note 76; degree -1 gives octave -1, index 6 and
    // note 59.
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int idx = degree - oct * n;
    return tonic + 12 * oct + steps[static_cast<size_t>(idx)];
}

// Tries 61 degrees around the tonic and keeps the closest; a tie goes to the higher note. In a
// major scale on 60, pitch 63 lies between 62 and 64 and yields degree 2, which is 64. Pitches
// beyond that span get its nearest end.
int Scale::DegreeOf(int midi) const {
    int best = 0, bestDist = 1000;
    for (int d = -30; d <= 30; ++d) {
        const int dist = std::abs(Note(d) - midi);
        if (dist < bestDist || (dist == bestDist && Note(d) > Note(best))) {
            best = d;
            bestDist = dist;
        }
    }
    return best;
}

int Scale::Nearest(int midi) const { return Note(DegreeOf(midi)); }

Scale MajorPentatonic(int tonic) { return {tonic, {0, 2, 4, 7, 9}}; }
Scale Major(int tonic) { return {tonic, {0, 2, 4, 5, 7, 9, 11}}; }
Scale MinorPentatonic(int tonic) { return {tonic, {0, 3, 5, 7, 10}}; }

void Pattern(Song& song, Track& track, int bar, std::string_view steps, int midi, float velocity, float pan,
             double stepBeats) {
    for (size_t i = 0; i < steps.size(); ++i) {
        float v = 0.0f;
        switch (steps[i]) {
            case 'x': v = 1.0f; break;
            case 'o': v = 0.65f; break;
            case '-': v = 0.35f; break;
            // Any other character is a rest: the continue belongs to the loop, so no note is
            // added. With a step of 0.25 beats, "x..o" sounds at beats 0 and 0.75.
            default: continue;
        }
        track.notes.push_back({song.At(bar, static_cast<double>(i) * stepBeats), stepBeats * song.BeatSeconds(),
                               static_cast<double>(midi), v * velocity, pan});
    }
}

void Sustain(Song& song, Track& track, int bar, int bars, const Chord& chord, int octaveShift, float velocity) {
    // Ends 0.05 seconds early, leaving a gap before a chord on the next bar.
    const double len = bars * song.BarSeconds() - 0.05;
    float pan = -0.35f;
    for (int n : chord.notes) {
        track.notes.push_back({song.At(bar, 0), len, static_cast<double>(n + 12 * octaveShift), velocity, pan});
        // Spreads the notes evenly from left to right: three land at -0.35, 0 and 0.35. The max
        // avoids a division by zero for a single note.
        pan += 0.7f / static_cast<float>(std::max<size_t>(1, chord.notes.size() - 1));
    }
}

void Arpeggio(Song& song, Track& track, int bar, int bars, const Chord& chord, const std::vector<int>& order,
              double stepBeats, int octaveShift, float velocity, float gate, float panSpread) {
    // Adding 0.5 rounds to the nearest count, so a step such as a third of a beat does not lose
    // its last note to floating-point error.
    const int steps = static_cast<int>(bars * song.beatsPerBar / stepBeats + 0.5);
    const int size = static_cast<int>(chord.notes.size());
    for (int s = 0; s < steps; ++s) {
        // The order must not be empty, or the modulo divides by zero, and its entries must be 0 or
        // more.
        const int idx = order[static_cast<size_t>(s) % order.size()];
        // Entries past the chord's size climb by octaves: in the triad 60, 64, 67, entry 4 is the
        // second note one octave up, 76.
        const int note = chord.notes[static_cast<size_t>(idx % size)] + 12 * (idx / size + octaveShift);
        // Accent the beat, lean the rest back, so the arpeggio breathes with the bar.
        const bool onBeat = std::fmod(s * stepBeats, 1.0) < 1e-6;
        const float v = velocity * (onBeat ? 1.0f : 0.72f);
        const float pan = panSpread * (s % 2 == 0 ? -1.0f : 1.0f);
        track.notes.push_back(
            {song.At(bar, s * stepBeats), stepBeats * song.BeatSeconds() * gate, static_cast<double>(note), v, pan});
    }
}

// Here octave is the lowest pitch allowed, and the root is moved into the 12 semitones from there:
// with 36, a root of 60 becomes 36 and 53 becomes 41.
void BassLine(Song& song, Track& track, int bar, const Chord& chord, std::string_view steps, int octave) {
    int root = chord.Root();
    while (root >= octave + 12) root -= 12;
    while (root < octave) root += 12;
    for (size_t i = 0; i < steps.size(); ++i) {
        int note = root;
        float v = 1.0f;
        // A '.' prolongs the note before it. Other unlisted characters are silent too, but they
        // end that note.
        switch (steps[i]) {
            case 'x': break;
            case '-': v = 0.6f; break;
            case 'o': note = root + 7; v = 0.85f; break;
            case 'u': note = root + 12; v = 0.85f; break;
            default: continue;
        }
        // Held until the next onset (a touch short of it).
        size_t next = i + 1;
        while (next < steps.size() && steps[next] == '.') ++next;
        // Steps are sixteenths, so "x..." lasts 4 * 0.25 - 0.04 = 0.96 beats. A note is held no
        // further than the end of the string.
        const double len = (static_cast<double>(next - i) * 0.25 - 0.04) * song.BeatSeconds();
        track.notes.push_back({song.At(bar, static_cast<double>(i) * 0.25), len, static_cast<double>(note), v, 0.0f});
    }
}

namespace {

// Rhythm motifs: note starts and lengths in sixteenths over one bar.
struct Motif {
    std::vector<std::array<int, 2>> notes;
};

const std::vector<Motif>& Motifs() {
    // In each row a note ends where the next begins and the last ends at 16, so a melody does not
    // overlap itself at a gate of 1 or less.
    static const std::vector<Motif> motifs = {
        {{{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}}},
        {{{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}}},
        {{{0, 4}, {4, 2}, {6, 2}, {8, 6}, {14, 2}}},
        {{{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 8}}},
        {{{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 4}}},
        {{{0, 6}, {6, 2}, {8, 2}, {10, 2}, {12, 4}}},
    };
    return motifs;
}

// Gathers the chord's tones in the octaves around the pitch, within the style's range, and sorts
// them by distance. For the chord 60, 64, 67 and pitch 65 it returns 64, or 67 three times in ten;
// avoiding 64 makes 67 the first choice. If no tone fits the range, the pitch comes back
// unchanged.
int NearestChordTone(const Chord& chord, int around, const MelodyStyle& style, Rng& rng, int avoid = -1) {
    std::vector<int> tones;
    for (int octave = -2; octave <= 3; ++octave)
        for (int n : chord.notes) {
            const int m = (n % 12) + 12 * (around / 12 + octave);
            if (m >= style.low && m <= style.high) tones.push_back(m);
        }
    if (tones.empty()) return around;
    std::sort(tones.begin(), tones.end(), [&](int a, int b) { return std::abs(a - around) < std::abs(b - around); });
    // The nearest, or now and then the next nearest, so lines do not stand still.
    if (avoid >= 0 && tones.size() > 1 && tones[0] == avoid) tones.erase(tones.begin());
    const size_t pick = tones.size() > 1 && rng.Chance(0.3) ? 1 : 0;
    return tones[pick];
}

}  // namespace

void Melody(Song& song, Track& track, int bar, const std::vector<Chord>& chords, const Scale& scale, Rng& rng,
            const MelodyStyle& style) {
    const auto& motifs = Motifs();
    // The result is used as an index, so Int must exclude its upper bound.
    const Motif& call = motifs[static_cast<size_t>(rng.Int(0, static_cast<int>(motifs.size())))];
    const Motif& answer = motifs[static_cast<size_t>(rng.Int(0, static_cast<int>(motifs.size())))];
    int pitch = scale.Nearest((style.low + style.high) / 2);
    int direction = rng.Chance(0.5) ? 1 : -1;
    std::vector<int> firstBarPitches;

    for (size_t b = 0; b < chords.size(); ++b) {
        const bool isAnswer = b % 2 == 1;
        const bool phraseEnd = b + 1 == chords.size();
        const Motif& motif = isAnswer ? answer : call;
        const Chord& chord = chords[b];
        for (size_t k = 0; k < motif.notes.size(); ++k) {
            const int start = motif.notes[k][0];
            int len = motif.notes[k][1];
            const bool last = k + 1 == motif.notes.size();
            // The last note of a bar is exempt from rests, so each bar closes with a sounding
            // note.
            if (!last && rng.Chance(style.restChance)) continue;
            if (b % 4 == 2 && !firstBarPitches.empty() && k < firstBarPitches.size() && rng.Chance(0.7)) {
                // Restate the opening: a melody that repeats itself is one you remember.
                pitch = firstBarPitches[k];
                const int shifted = NearestChordTone(chord, pitch, style, rng);
                // Bends the remembered pitch to the new chord by two semitones at most; a larger
                // move would blur the tune, so the old pitch then stays.
                if (std::abs(shifted - pitch) <= 2) pitch = shifted;
            } else if (start % 4 == 0 || last) {
                // Notes on a beat and the bar's last note land on chord tones, which keeps the
                // line in harmony; the notes between walk the scale by one or two degrees.
                pitch = NearestChordTone(chord, pitch + direction * rng.Int(2, 5), style, rng, pitch);
            } else {
                int degree = scale.DegreeOf(pitch) + direction * (rng.Chance(0.75) ? 1 : 2);
                pitch = scale.Note(degree);
            }
            // Turns the line near the edges of its range. Scale steps are not clamped, so a pitch
            // can pass a limit before it comes back, and the random flip below can undo the turn.
            if (pitch > style.high - 2) direction = -1;
            if (pitch < style.low + 2) direction = 1;
            if (rng.Chance(0.2)) direction = -direction;
            // The phrase comes to rest on a chord tone held to the end of the bar: a start at 12
            // gives a length of 4.
            if (phraseEnd && last) {
                pitch = NearestChordTone(chord, pitch, style, rng);
                len = 16 - start;
            }
            if (b == 0) firstBarPitches.push_back(pitch);
            track.notes.push_back({song.At(bar + static_cast<int>(b), start * 0.25),
                                   len * 0.25 * song.BeatSeconds() * style.gate, static_cast<double>(pitch),
                                   style.velocity * (start % 8 == 0 ? 1.0f : 0.85f), 0.05f});
        }
    }
}

}  // namespace zorbin::synth
