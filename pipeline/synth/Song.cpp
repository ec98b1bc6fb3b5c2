#include "Song.h"

#include <cmath>

#include "Dsp.h"

namespace zorbin::synth {

namespace {

// Sidechain gain: the kick dips the ducked tracks, recovering over about a beat; computed
// round the loop so the pump carries across the seam.
std::vector<float> DuckEnvelope(const Song& song, int loopFrames) {
    std::vector<float> env(static_cast<size_t>(loopFrames), 0.0f);
    for (const Track& t : song.tracks) {
        if (t.instrument != Instrument::Kick) continue;
        for (const Note& n : t.notes) {
            const int start = Frames(n.time);
            const int len = Frames(song.BeatSeconds());
            for (int i = 0; i < len; ++i) {
                const double u = static_cast<double>(i) / kRate;
                const float attack = std::min(1.0f, static_cast<float>(u / 0.006));
                const float v = attack * static_cast<float>(std::exp(-u / (song.BeatSeconds() * 0.28))) * n.velocity;
                float& e = env[static_cast<size_t>((start + i) % loopFrames)];
                e = std::max(e, v);
            }
        }
    }
    return env;
}

}  // namespace

int Song::LoopFrames() const { return Frames(bars * BarSeconds()); }

Track& Song::Add(Instrument instrument, float gain, float reverbSend, float delaySend, float duckDepth) {
    Track t;
    t.instrument = instrument;
    t.gain = gain;
    t.reverb = reverbSend;
    t.delay = delaySend;
    t.duck = duckDepth;
    tracks.push_back(std::move(t));
    return tracks.back();
}

Buffer RenderSong(const Song& song, uint64_t seed) {
    const int loop = song.LoopFrames();
    const int total = loop + Frames(7.0);  // room for releases, echoes and the reverb tail
    Buffer dry, reverbSend, delaySend;
    for (Buffer* b : {&dry, &reverbSend, &delaySend}) b->Resize(total);
    const std::vector<float> duck = DuckEnvelope(song, loop);

    Buffer track;
    track.Reserve(total);
    const double loopSeconds = song.bars * song.BarSeconds();
    for (size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& t = song.tracks[ti];
        track.l.assign(static_cast<size_t>(total), 0.0f);
        track.r.assign(static_cast<size_t>(total), 0.0f);
        for (const Note& n : t.notes) {
            // Each note's noise depends on its place in the loop only, so a note sounds the
            // same on every pass and wherever it is rendered.
            const auto place = static_cast<uint64_t>(std::llround(std::fmod(n.time, loopSeconds) * 1000.0));
            Rng rng(seed ^ (ti * 0x9E3779B97F4A7C15ull) ^ (place << 20) ^ static_cast<uint64_t>(n.midi * 16.0));
            PlayNote(t.instrument, n, track, rng);
        }
        track.Resize(total);
        if (t.duck > 0.0f) {
            for (int i = 0; i < total; ++i) {
                const float g = 1.0f - t.duck * duck[static_cast<size_t>(i % loop)];
                track.l[static_cast<size_t>(i)] *= g;
                track.r[static_cast<size_t>(i)] *= g;
            }
        }
        dry.Mix(track, t.gain);
        if (t.reverb > 0.0f) reverbSend.Mix(track, t.gain * t.reverb);
        if (t.delay > 0.0f) delaySend.Mix(track, t.gain * t.delay);
    }

    Buffer echoes;
    DelaySettings delay;
    delay.seconds = song.delayBeats * song.BeatSeconds();
    delay.feedback = song.delayFeedback;
    ApplyPingPongDelay(delaySend, echoes, delay);
    dry.Mix(echoes, 0.5f);
    reverbSend.Mix(echoes, 0.3f);
    Buffer wet;
    ApplyReverb(reverbSend, wet, song.reverb);
    wet.Resize(total);
    dry.Mix(wet, 1.0f);
    dry.Resize(total);

    RemoveDc(dry);
    dry.FoldLoop(loop);
    // Master: gentle saturation glues the mix; then the peak goes to -1 dBFS.
    const float peak = dry.Peak();
    if (peak > 0.0f) dry.Scale(song.masterDrive / peak);
    for (size_t i = 0; i < dry.l.size(); ++i) {
        dry.l[i] = SoftClip(dry.l[i]);
        dry.r[i] = SoftClip(dry.r[i]);
    }
    dry.Normalize(Db(-1.0f));
    return dry;
}

}  // namespace zorbin::synth
