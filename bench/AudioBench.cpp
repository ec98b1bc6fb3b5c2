#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "AllocCounter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerSource.h"

namespace zorbin {
namespace {

AudioClipPtr Tone(double hz, int channels, double seconds) {
    const int frames = static_cast<int>(seconds * AudioMixer::kSampleRate);
    std::vector<float> s(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i * channels + c)] =
                0.2f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * (c + 1) * i / AudioMixer::kSampleRate));
    return AudioClip::Create("tone", std::move(s), channels, AudioMixer::kSampleRate);
}

// One device buffer (512 frames) with 16 voices at pitches from 0.55 to 1.9, mono and
// stereo clips alternating; the clips loop so every voice sounds for the whole run.
void BM_MixBuffer_16Voices(benchmark::State& state) {
    AudioMixer mixer;
    std::vector<std::unique_ptr<MixerSource>> sources;
    for (int i = 0; i < 16; ++i) {
        auto s = mixer.CreateSource();
        s->SetClip(Tone(220.0 + 27.5 * i, 1 + i % 2, 1.5));
        s->SetLoop(true);
        s->SetPitch(0.55f + 0.09f * static_cast<float>(i));
        s->SetVolume(0.5f);
        s->Play();
        sources.push_back(std::move(s));
    }
    std::vector<float> out(AudioMixer::kBlockFrames * AudioMixer::kChannels);
    mixer.Mix(out.data(), AudioMixer::kBlockFrames);
    uint64_t allocs = 0;
    int64_t buffers = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocCount();
        mixer.Mix(out.data(), AudioMixer::kBlockFrames);
        allocs += bench::AllocCount() - before;
        ++buffers;
        benchmark::DoNotOptimize(out.data());
    }
    for (auto& s : sources)
        if (!s->IsPlaying()) state.SkipWithError("a voice ended during the run");
    state.counters["allocs"] = buffers ? static_cast<double>(allocs) / static_cast<double>(buffers) : 0.0;
}
BENCHMARK(BM_MixBuffer_16Voices);

}  // namespace
}  // namespace zorbin
