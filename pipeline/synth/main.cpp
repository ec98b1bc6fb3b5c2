// zorbin_synth: writes every sound and music track of the game as WAV files.
//   zorbin_synth --out DIR [--only NAME] [--list]
// The output depends on nothing but this program: every random choice is seeded.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Clips.h"
#include "Dsp.h"
#include "WavWriter.h"

using namespace zorbin::synth;

namespace {

// Looping clips skip the whole first block, because trimming the tail or fading the ends would
// change the length or the level at the seam. The peak is set to 1 before TrimTail so that its
// 1e-3 threshold is relative to the clip's own loudness.
void Finish(Buffer& b, const ClipSpec& spec) {
    if (!spec.loops) {
        RemoveDc(b, 20.0);
        b.Normalize(1.0f);
        // Ends 60 dB down: the rest is inaudible under anything else that plays.
        b.TrimTail(1e-3f, Frames(0.005));
        b.Declick(0, std::min(b.Frames(), Frames(0.03)));
    }
    // Driving works by raising the peak first and then bending it back: the larger driveDb is, the
    // more of the waveform reaches the curved part of SoftClip.
    if (spec.driveDb > 0.0f) {
        b.Normalize(Db(spec.driveDb));
        for (size_t i = 0; i < b.l.size(); ++i) {
            b.l[i] = SoftClip(b.l[i]);
            b.r[i] = SoftClip(b.r[i]);
        }
    }
    // SoftClip changes the peak, so the target level has to be set after it.
    b.Normalize(Db(spec.peakDb));
    if (spec.channels == 1) {
        // Mono files carry the mid of the stereo sketch.
        for (size_t i = 0; i < b.l.size(); ++i) b.l[i] = 0.5f * (b.l[i] + b.r[i]);
        b.r = b.l;
        // Averaging can lower the peak: 1.0 on the left and 0.0 on the right give 0.5. The level
        // is therefore set once more.
        b.Normalize(Db(spec.peakDb));
    }
}

int Usage() {
    std::fprintf(stderr, "usage: zorbin_synth --out DIR [--only NAME] [--list]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::string only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that comes last without its value fails this test and ends in Usage().
        if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--list")
            list = true;
        else
            return Usage();
    }
    std::vector<ClipSpec> clips = MusicTracks();  // the long ones first, so they start early
    for (auto& c : GameSounds()) clips.push_back(std::move(c));
    for (auto& c : MenuSounds()) clips.push_back(std::move(c));
    if (list) {
        for (const auto& c : clips) std::printf("%s.wav\n", c.name.c_str());
        return 0;
    }
    if (out.empty()) return Usage();
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "zorbin_synth: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    // The shared counter hands each index to exactly one worker, so the clip list itself needs no
    // lock while the workers only read it.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex printLock;
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < clips.size();) {
            const ClipSpec& spec = clips[i];
            if (!only.empty() && spec.name != only) continue;
            // Seeding from the name makes a clip independent of the thread, of the order and of
            // --only.
            Rng rng = Rng::FromName(spec.name);
            Buffer b = spec.render(rng);
            Finish(b, spec);
            std::string error;
            const bool ok = WriteWav(out / (spec.name + ".wav"), b, spec.channels, error);
            std::lock_guard<std::mutex> lock(printLock);
            if (!ok) {
                std::fprintf(stderr, "zorbin_synth: %s\n", error.c_str());
                // A failed clip does not stop the others; it only turns the exit code into 1.
                failed = true;
            }
        }
    };
    // hardware_concurrency() may return 0, which becomes one thread; 16 cores still give four.
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("zorbin_synth: %zu clips in %s (%.1f s)\n", only.empty() ? clips.size() : size_t{1},
                out.string().c_str(), seconds);
    return failed ? 1 : 0;
}
