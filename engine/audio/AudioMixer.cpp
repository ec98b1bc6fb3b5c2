#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MixerSource.h"
#include "engine/core/Log.h"

namespace zorbin {

AudioMixer::AudioMixer()
    : _scratch(static_cast<size_t>(kBlockFrames * kChannels)),
      _duckedBus(static_cast<size_t>(kBlockFrames * kChannels)),
      _discard(static_cast<size_t>(kBlockFrames * kChannels)),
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

void AudioMixer::SetDeviceDriven(bool driven) {
    _deviceDriven.store(driven);
    _streamer.SetBackground(driven);
}

void AudioMixer::SetMasterVolume(float volume) {
    _masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

namespace {
// Per-frame coefficient of a one-pole glide that covers most of the way in `seconds`.
double GlideRate(double seconds) { return 1.0 - std::exp(-1.0 / (seconds * AudioMixer::kSampleRate)); }
}  // namespace

void AudioMixer::MixBlock(float* out, int frames) {
    const size_t count = static_cast<size_t>(frames * kChannels);
    float* ducked = _duckedBus.data();
    std::memset(out, 0, sizeof(float) * count);
    std::memset(ducked, 0, sizeof(float) * count);
    for (MixerSource* s : _sources) s->Render(s->_ducked ? ducked : out, _scratch.data(), frames);

    static const double release = GlideRate(kLimiterReleaseSeconds);
    static const double duckRate = GlideRate(kDuckSeconds);
    static const double levelFall = GlideRate(kDuckSeconds * 2.0);
    const double master = MasterVolume();
    for (int f = 0; f < frames; ++f) {
        double l = out[2 * f];
        double r = out[2 * f + 1];
        // Follow the effects' peak (instant rise, slow fall) and glide the ducked bus's gain.
        double effects = std::max(std::fabs(l), std::fabs(r));
        if (!std::isfinite(effects)) effects = 0.0;
        _effectsLevel = effects > _effectsLevel ? effects : _effectsLevel - (_effectsLevel - effects) * levelFall;
        const double duckTarget = _effectsLevel > kDuckThreshold ? kDuckGain : 1.0;
        _duckGainNow += (duckTarget - _duckGainNow) * duckRate;
        if (std::fabs(_duckGainNow - duckTarget) < 1e-6) _duckGainNow = duckTarget;
        l = (l + ducked[2 * f] * _duckGainNow) * master;
        r = (r + ducked[2 * f + 1] * _duckGainNow) * master;
        // Peak limiter: the gain drops at once to keep the frame under the ceiling and recovers
        // smoothly; below the ceiling it stays exactly 1, so quiet mixes are untouched.
        _limiterGain = std::min(1.0, _limiterGain + (1.0 - _limiterGain) * release);
        if (_limiterGain > 1.0 - 1e-6) _limiterGain = 1.0;
        const double peak = std::max(std::fabs(l), std::fabs(r)) * _limiterGain;
        if (peak > kLimiterCeiling) _limiterGain *= kLimiterCeiling / peak;
        out[2 * f] = std::isfinite(l) ? static_cast<float>(l * _limiterGain) : 0.0f;
        out[2 * f + 1] = std::isfinite(r) ? static_cast<float>(r * _limiterGain) : 0.0f;
    }
}

void AudioMixer::Mix(float* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        // Without a device the caller is the game thread (or a test): reading here, before
        // the block, makes what is mixed independent of any other thread's timing.
        if (!DeviceDriven()) _streamer.FillAll();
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
