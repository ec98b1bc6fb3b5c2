#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/MixerSource.h"
#include "engine/core/Log.h"

namespace zorbin {

AudioMixer::AudioMixer()
    : _scratch(static_cast<size_t>(kBlockFrames * kChannels)), _discard(static_cast<size_t>(kBlockFrames * kChannels)),
      _analysisInput(SpectrumAnalyzer::kMaxInput) {
    _sources.reserve(kMaxSources);
}

AudioMixer::~AudioMixer() = default;

AudioMixer& AudioMixer::Shared() {
    static AudioMixer mixer;
    return mixer;
}

std::unique_ptr<MixerSource> AudioMixer::CreateSource() {
    std::unique_ptr<MixerSource> source(new MixerSource(*this));
    Register(source.get());
    return source;
}

void AudioMixer::Register(MixerSource* source) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_sources.size() == _sources.capacity())
        Log::Warning("AudioMixer: more than " + std::to_string(kMaxSources) + " audio sources");
    _sources.push_back(source);
}

void AudioMixer::Unregister(MixerSource* source) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::erase(_sources, source);
}

int AudioMixer::SourceCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<int>(_sources.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    _masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void AudioMixer::MixBlock(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames * kChannels));
    for (MixerSource* s : _sources) s->Render(out, _scratch.data(), frames);
    const float master = MasterVolume();
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

void AudioMixer::Mix(float* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            MixBlock(out, n);
        }
        _framesMixed.fetch_add(n, std::memory_order_relaxed);
        out += n * kChannels;
        frames -= n;
    }
}

void AudioMixer::Advance(double seconds) {
    if (!(seconds > 0.0)) return;
    _pendingFrames += seconds * kSampleRate;
    auto whole = static_cast<int64_t>(_pendingFrames);
    _pendingFrames -= static_cast<double>(whole);
    while (whole > 0) {
        const int n = static_cast<int>(std::min<int64_t>(whole, kBlockFrames));
        Mix(_discard.data(), n);
        whole -= n;
    }
}

}  // namespace zorbin
