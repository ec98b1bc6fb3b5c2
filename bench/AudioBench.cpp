#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "AllocCounter.h"
#include "engine/audio/AudioClipLibrary.h"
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

// 16 looping voices at pitches from 0.55 to 1.9, mono and stereo clips alternating.
std::vector<std::unique_ptr<MixerSource>> SixteenVoices(AudioMixer& mixer) {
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
    return sources;
}

// Mixes one block per iteration (after one to warm up), counting heap allocations per block.
void MeasureBlocks(benchmark::State& state, AudioMixer& mixer) {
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
    state.counters["allocs"] = buffers ? static_cast<double>(allocs) / static_cast<double>(buffers) : 0.0;
}

// One device buffer (512 frames) with 16 voices at pitches from 0.55 to 1.9, mono and
// stereo clips alternating; the clips loop so every voice sounds for the whole run.
void BM_MixBuffer_16Voices(benchmark::State& state) {
    AudioMixer mixer;
    const auto sources = SixteenVoices(mixer);
    MeasureBlocks(state, mixer);
    for (auto& s : sources)
        if (!s->IsPlaying()) state.SkipWithError("a voice ended during the run");
}
BENCHMARK(BM_MixBuffer_16Voices);

// Heap bytes in use (glibc; 0 elsewhere).
double HeapBytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
#else
    return 0.0;
#endif
}

constexpr const char* kMusic = "Sounds/MusicWorld0";

// What the frame that starts a level's music pays: the track asked for by name (not cached
// yet), assigned, sent to a start position and played, and the first block mixed.
// heap_bytes is what the playing track holds.
void BM_StartMusic(benchmark::State& state) {
    AudioMixer mixer;
    auto source = mixer.CreateSource();
    source->SetLoop(true);
    std::vector<float> out(AudioMixer::kBlockFrames * AudioMixer::kChannels);
    double heap = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        source->SetClip(nullptr);
        mixer.Mix(out.data(), AudioMixer::kBlockFrames);
        AudioClipLibrary::Clear();
        const double before = HeapBytes();
        state.ResumeTiming();
        AudioClipPtr clip = AudioClipLibrary::Load(kMusic);
        source->SetClip(clip);
        source->SetTime(23.4f);
        source->Play();
        mixer.Mix(out.data(), AudioMixer::kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        heap = HeapBytes() - before;
    }
    if (!source->IsPlaying()) state.SkipWithError("the music does not play");
    state.counters["heap_bytes"] = heap;
    source->SetClip(nullptr);
    AudioClipLibrary::Clear();
}
BENCHMARK(BM_StartMusic)->Unit(benchmark::kMicrosecond);

// BM_MixBuffer_16Voices with the level's music playing beside the effects, as in a level.
void BM_MixBuffer_16VoicesAndMusic(benchmark::State& state) {
    AudioMixer mixer;
    const auto sources = SixteenVoices(mixer);
    auto music = mixer.CreateSource();
    music->SetClip(AudioClipLibrary::Load(kMusic));
    music->SetLoop(true);
    music->SetDuckedUnderEffects(true);
    music->SetVolume(0.7f);
    music->SetTime(12.0f);
    music->Play();
    MeasureBlocks(state, mixer);
    if (!music->IsPlaying()) state.SkipWithError("the music ended during the run");
    music->SetClip(nullptr);
    AudioClipLibrary::Clear();
}
BENCHMARK(BM_MixBuffer_16VoicesAndMusic);

}  // namespace
}  // namespace zorbin
