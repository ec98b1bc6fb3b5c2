/*
 * Composes three looping pieces as lists of timed notes and renders them to audio. Each song
 * function sets tempo and length, adds its tracks, then walks the bars once to lay down chords,
 * bass and drums. Melodies follow after that walk, and RepeatBars copies a finished phrase to a
 * later place. The melodies of a song share one fixed-seed generator, so the order of those calls
 * is part of the tune. RenderSong then takes the finished song with a separate seed for the sound
 * of the notes.
 */
#include "Music.h"

#include "Composer.h"
#include "Song.h"

namespace zorbin::synth {

namespace {

// Copies the notes that start in bars [from, from + bars) to start at bar `to`.
void RepeatBars(const Song& song, Track& track, int from, int bars, int to) {
    // Notes are stored in seconds, so the bars are converted first. At 128 BPM a bar lasts 1.875
    // s; copying 8 bars from 12 to 24 takes the window 22.5 to 37.5 s and shifts it by 22.5 s.
    const double a = song.At(from, 0), b = song.At(from + bars, 0), shift = song.At(to, 0) - a;
    // The count is taken before the loop so that appended copies are not visited in turn. The note
    // is copied by value because push_back may reallocate the vector and leave a reference
    // dangling.
    const size_t n = track.notes.size();
    for (size_t i = 0; i < n; ++i) {
        Note copy = track.notes[i];
        // The small tolerance keeps a note that rounding put just before the first bar line and
        // leaves out one just before the end line. Only the start counts, so a note held past the
        // end is copied at full length.
        if (copy.time < a - 1e-9 || copy.time >= b - 1e-9) continue;
        copy.time += shift;
        track.notes.push_back(copy);
    }
}

void FourOnTheFloor(Song& s, Track& kick, Track& clap, Track& hat, int bar, bool open = false) {
    Pattern(s, kick, bar, "x...x...x...x...");
    Pattern(s, clap, bar, "....x.......x...", 60, 0.8f);
    Pattern(s, hat, bar, open ? "-ox--ox--ox--oxo" : "-.x.-.x.-.x.-.x-", 60, 0.8f, 0.15f);
}

}  // namespace

// C major, 128 BPM: a sunny run through the first world.
Song World0Song() {
    // 36 bars of 1.875 s make 67.5 s: intro to bar 3, groove from 4, theme from 12, bridge from
    // 20, theme again from 24, groove alone from 32.
    Song s;
    s.bpm = 128.0;
    s.bars = 36;
    s.delayBeats = 0.75f;
    s.reverb.roomSize = 0.8f;
    // RenderSong mixes a track's index into the seeds of its notes, so inserting or reordering
    // tracks changes the seeds of those that move.
    Track& pad = s.Add(Instrument::Pad, 0.55f, 0.45f, 0.0f, 0.45f);
    Track& arp = s.Add(Instrument::Pluck, 0.5f, 0.25f, 0.3f, 0.35f);
    Track& bass = s.Add(Instrument::Bass, 0.6f, 0.03f, 0.0f, 0.5f);
    Track& lead = s.Add(Instrument::Lead, 0.6f, 0.3f, 0.35f, 0.1f);
    Track& bells = s.Add(Instrument::Bell, 0.42f, 0.5f, 0.35f);
    Track& kick = s.Add(Instrument::Kick, 0.6f, 0.02f);
    Track& clap = s.Add(Instrument::Clap, 0.5f, 0.35f);
    Track& snare = s.Add(Instrument::Snare, 0.55f, 0.25f);
    Track& hat = s.Add(Instrument::Hat, 0.85f, 0.1f);
    Track& shaker = s.Add(Instrument::Shaker, 0.5f, 0.15f);

    const std::vector<Chord> a = {MakeChord(48, "add9"), MakeChord(43, "maj"), MakeChord(45, "min7"),
                                  MakeChord(41, "maj7")};
    const std::vector<Chord> b = {MakeChord(41, "maj7"), MakeChord(43, "sus4"), MakeChord(40, "min7"),
                                  MakeChord(45, "min7")};
    const std::vector<int> up = {0, 1, 2, 3, 4, 2, 3, 1};
    Rng rng(0xC0FFEE01);
    for (int bar = 0; bar < s.bars; ++bar) {
        const bool bridge = bar >= 20 && bar < 24;
        // The bridge starts on a multiple of four, so bar % 4 begins both progressions at their
        // first chord. The song length is also a multiple of four, which brings the loop back to
        // a[0] after a[3].
        const Chord& chord = bridge ? b[static_cast<size_t>(bar % 4)] : a[static_cast<size_t>(bar % 4)];
        if (bar % 2 == 0 || bridge) Sustain(s, pad, bar, bridge ? 1 : 2, chord, 1, 0.9f);
        const float arpLevel = bar < 4 ? 0.55f : (bridge ? 0.45f : 0.8f);
        Arpeggio(s, arp, bar, 1, chord, up, 0.25, 2, arpLevel, 0.8f, 0.25f);
        if (bar >= 4 && !bridge) {
            FourOnTheFloor(s, kick, clap, hat, bar, bar >= 12);
            BassLine(s, bass, bar, chord, bar % 4 == 3 ? "x.x.o.x.x.x.u.x." : "x.x.x.o.x.x.x.o.");
        } else {
            // The intro and bridge have no kick, and ducking is derived from kick notes, so the
            // pad and arpeggio stay at full level here once the last kick's dip has faded.
            Pattern(s, shaker, bar, "x.o.x.o.x.o.x.oo", 60, 0.8f, 0.2f);
        }
        if (bridge) Pattern(s, snare, bar, "........x.......", 60, 0.7f);
    }
    // The theme: eight bars, heard twice; the bridge answers on bells.
    MelodyStyle leadStyle{67, 84, 0.1, 0.85f, 0.85};
    std::vector<Chord> eight(a);
    eight.insert(eight.end(), a.begin(), a.end());
    Melody(s, lead, 12, eight, MajorPentatonic(60), rng, leadStyle);
    // Must follow the Melody call that fills bars 12 to 19. Copying keeps the second hearing
    // identical; another Melody call would carry on from the generator's advanced state.
    RepeatBars(s, lead, 12, 8, 24);
    MelodyStyle bellStyle{72, 91, 0.25, 0.7f, 1.0};
    Melody(s, bells, 20, b, MajorPentatonic(60), rng, bellStyle);
    for (int bar = 28; bar < 32; ++bar)
        Arpeggio(s, bells, bar, 1, a[static_cast<size_t>(bar % 4)], {4, 2, 3, 1}, 1.0, 2, 0.35f, 1.0f, 0.4f);
    // A snare roll into the loop's start.
    Pattern(s, snare, 35, "........x.x.xxxx", 60, 0.55f);
    return s;
}

// A minor, 144 BPM: the second world, faster and brighter-edged.
Song World1Song() {
    // 40 bars of about 1.67 s make some 66.7 s: intro to bar 3, groove from 4, theme from 12, an
    // eight-bar bridge from 20, theme again from 28, breakdown from 36.
    Song s;
    s.bpm = 144.0;
    s.bars = 40;
    s.delayBeats = 0.75f;
    s.delayFeedback = 0.33f;
    s.reverb.roomSize = 0.78f;
    Track& pad = s.Add(Instrument::Pad, 0.45f, 0.45f, 0.0f, 0.5f);
    Track& arp = s.Add(Instrument::Pluck, 0.5f, 0.2f, 0.3f, 0.4f);
    Track& keys = s.Add(Instrument::Keys, 0.45f, 0.3f, 0.15f, 0.3f);
    Track& bass = s.Add(Instrument::Bass, 0.6f, 0.02f, 0.0f, 0.55f);
    Track& lead = s.Add(Instrument::Lead, 0.6f, 0.3f, 0.4f, 0.1f);
    Track& bells = s.Add(Instrument::Bell, 0.4f, 0.5f, 0.35f);
    Track& kick = s.Add(Instrument::Kick, 0.65f, 0.02f);
    // This track plays the snare instrument despite its name, so the closing roll in bar 39 can
    // share it.
    Track& clap = s.Add(Instrument::Snare, 0.55f, 0.3f);
    Track& hat = s.Add(Instrument::Hat, 0.85f, 0.1f);
    Track& openHat = s.Add(Instrument::OpenHat, 0.55f, 0.15f);

    const std::vector<Chord> a = {MakeChord(45, "min7"), MakeChord(41, "maj7"), MakeChord(48, "add9"),
                                  MakeChord(43, "maj")};
    const std::vector<Chord> b = {MakeChord(50, "min7"), MakeChord(45, "min"), MakeChord(41, "maj7"),
                                  MakeChord(43, "sus4")};
    const std::vector<int> pattern = {0, 2, 1, 3, 2, 4, 3, 1};
    Rng rng(0xC0FFEE02);
    for (int bar = 0; bar < s.bars; ++bar) {
        const bool bridge = bar >= 20 && bar < 28;
        const bool intro = bar < 4;
        const bool breakdown = bar >= 36;
        const Chord& chord = bridge ? b[static_cast<size_t>(bar % 4)] : a[static_cast<size_t>(bar % 4)];
        Sustain(s, pad, bar, 1, chord, 1, bridge ? 1.0f : 0.8f);
        Arpeggio(s, arp, bar, 1, chord, pattern, 0.25, 2, intro || breakdown ? 0.5f : 0.75f, 0.7f, 0.3f);
        // Pad and arpeggio are placed before this early exit and so sound in all bars. Breakdown
        // and intro meet at the loop point, giving eight bars in a row without kick or bass.
        if (intro || breakdown) {
            Pattern(s, hat, bar, "x.x.x.x.x.x.x.x.", 60, 0.6f, 0.15f);
            continue;
        }
        Pattern(s, kick, bar, bridge ? "x.........x....." : "x...x...x...x...");
        Pattern(s, clap, bar, "....x.......x...", 60, 0.85f);
        Pattern(s, hat, bar, "-xox-xox-xox-xox", 60, 0.7f, 0.12f);
        if (!bridge) Pattern(s, openHat, bar, "..x...x...x...x.", 60, 0.6f, -0.15f);
        BassLine(s, bass, bar, chord, bridge ? "x..x..x...x..x.." : "x.xxx.xxx.xxx.xu");
        if (bridge) {
            // Off-beat stabs of the chord on keys.
            for (double beat : {0.5, 1.5, 2.5, 3.25})
                for (int n : chord.notes)
                    keys.notes.push_back({s.At(bar, beat), 0.18, static_cast<double>(n + 12), 0.7f, 0.0f});
        }
    }
    MelodyStyle leadStyle{69, 86, 0.1, 0.85f, 0.8};
    std::vector<Chord> eight(a);
    eight.insert(eight.end(), a.begin(), a.end());
    Melody(s, lead, 12, eight, MinorPentatonic(57), rng, leadStyle);
    RepeatBars(s, lead, 12, 8, 28);
    std::vector<Chord> bridge8(b);
    // The bridge lasts eight bars, so its four chords are doubled to match the two passes the bar
    // loop makes through them.
    bridge8.insert(bridge8.end(), b.begin(), b.end());
    MelodyStyle bellStyle{69, 88, 0.2, 0.7f, 1.0};
    Melody(s, bells, 20, bridge8, MinorPentatonic(57), rng, bellStyle);
    // A rising snare into the top of the loop.
    Pattern(s, clap, 39, "x...x...x.x.xxxx", 60, 0.5f);
    return s;
}

// F major, 100 BPM: the menus, warm and unhurried.
Song MenuSong() {
    // 28 bars of 2.4 s make 67.2 s. Pad and marimba open alone, bass and keys join at bar 4, and
    // drums play only in bars 12 to 19, under the repeated bell phrase.
    Song s;
    s.bpm = 100.0;
    s.bars = 28;
    s.delayBeats = 1.5f;
    s.delayFeedback = 0.3f;
    s.reverb.roomSize = 0.85f;
    Track& pad = s.Add(Instrument::Pad, 0.55f, 0.55f, 0.0f, 0.2f);
    Track& marimba = s.Add(Instrument::Marimba, 0.7f, 0.35f, 0.3f);
    Track& keys = s.Add(Instrument::Keys, 0.3f, 0.35f, 0.1f, 0.15f);
    Track& bells = s.Add(Instrument::Bell, 0.55f, 0.55f, 0.4f);
    Track& bass = s.Add(Instrument::Bass, 0.45f, 0.05f, 0.0f, 0.3f);
    Track& kick = s.Add(Instrument::Kick, 0.45f, 0.05f);
    Track& clap = s.Add(Instrument::Clap, 0.3f, 0.5f);
    Track& shaker = s.Add(Instrument::Shaker, 0.7f, 0.2f);
    Track& hat = s.Add(Instrument::Hat, 0.5f, 0.2f);

    const std::vector<Chord> a = {MakeChord(53, "maj7"), MakeChord(50, "min7"), MakeChord(46, "maj7"),
                                  MakeChord(48, "sus4")};
    const std::vector<Chord> b = {MakeChord(46, "maj7"), MakeChord(48, "maj"), MakeChord(45, "min7"),
                                  MakeChord(50, "min7")};
    Rng rng(0xC0FFEE03);
    for (int bar = 0; bar < s.bars; ++bar) {
        const bool bridge = bar >= 20 && bar < 24;
        const bool drums = bar >= 12 && bar < 20;
        const Chord& chord = bridge ? b[static_cast<size_t>(bar % 4)] : a[static_cast<size_t>(bar % 4)];
        Sustain(s, pad, bar, 1, chord, 1, 0.85f);
        Arpeggio(s, marimba, bar, 1, chord, {0, 2, 1, 3, 2, 4, 3, 2}, 0.5, 1, 0.6f, 1.0f, 0.35f);
        if (bar >= 4) {
            for (double beat : {0.0, 1.5, 2.5})
                for (int n : chord.notes)
                    keys.notes.push_back({s.At(bar, beat), 0.5, static_cast<double>(n + 12), 0.5f, 0.0f});
            BassLine(s, bass, bar, chord, "x.....x...o.....", 36);
        }
        if (drums) {
            Pattern(s, kick, bar, "x.........x.....", 60, 0.8f);
            Pattern(s, hat, bar, "..x...x...x...x.", 60, 0.5f, 0.2f);
            Pattern(s, clap, bar, "....x.......x...", 60, 0.6f);
        }
        // The shaker carries on through the bridge but rests in the last four bars, thinning the
        // texture before the loop returns to its sparse opening.
        if (bar >= 4 && bar < 24) Pattern(s, shaker, bar, "x.o.x.o.x.o.x.o.", 60, 0.55f, 0.3f);
    }
    MelodyStyle bellStyle{70, 86, 0.2, 0.75f, 1.0};
    std::vector<Chord> eight(a);
    eight.insert(eight.end(), a.begin(), a.end());
    Melody(s, bells, 4, eight, MajorPentatonic(65), rng, bellStyle);
    RepeatBars(s, bells, 4, 8, 12);
    Melody(s, bells, 20, b, MajorPentatonic(65), rng, bellStyle);
    return s;
}

// This seed reaches only the per-note generators in RenderSong; changing it leaves the composed
// notes as they are.
Buffer World0Music() { return RenderSong(World0Song(), 0x5EED0001); }
Buffer World1Music() { return RenderSong(World1Song(), 0x5EED0002); }
Buffer MenuMusic() { return RenderSong(MenuSong(), 0x5EED0003); }

}  // namespace zorbin::synth
