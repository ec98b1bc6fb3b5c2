#include "engine/audio/MixerSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/Resampler.h"
#include "engine/core/Log.h"

namespace zorbin {

MixerSource::MixerSource(AudioMixer& mixer)
    : _mixer(mixer), _history(new float[static_cast<size_t>(AudioMixer::kHistoryFrames * AudioMixer::kChannels)]()) {
    _silentFrames = AudioMixer::kHistoryFrames;
}

MixerSource::~MixerSource() { _mixer.Unregister(this); }

// --- game thread ---------------------------------------------------------------------------

void MixerSource::SetClip(AudioClipPtr clip) {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    if (clip == _clip) return;
    if (_voices[0].state != VoiceState::Free) FadeOut(_voices[0]);
    _clip = std::move(clip);
    _pendingStart = 0.0f;
}

void MixerSource::SetVolume(float volume) {
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    _volume = volume;
}

void MixerSource::SetDuckedUnderEffects(bool ducked) {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    _ducked = ducked;
}

void MixerSource::SetPitch(float pitch) {
    pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    _pitch = pitch;
}

void MixerSource::SetLoop(bool loop) {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    _loop = loop;
}

void MixerSource::FadeOut(Voice& v) {
    if (v.state == VoiceState::Free) return;
    // A source already silent has nothing to fade.
    if (_appliedGain == 0.0f && _paused) {
        v.state = VoiceState::Free;
        return;
    }
    if (v.state == VoiceState::Playing) v.fadeRemaining = kFadeFrames;
    v.state = VoiceState::Stopping;
    if (&v == &_voices[0]) {
        // The main slot is needed for the next start: the fading tail moves to a one-shot slot.
        Voice& tail = OneShotSlot();
        tail = std::move(v);
        v = Voice{};
    }
}

void MixerSource::StartingVoice() {
    // A source that was silent starts at its volume: a glide here would soften the attack.
    if (!AnyVoiceActive()) _appliedGain = _paused ? 0.0f : _volume;
}

MixerSource::Voice& MixerSource::OneShotSlot() {
    Voice* best = nullptr;
    for (int i = 1; i < kMaxVoices; ++i) {
        Voice& v = _voices[i];
        if (v.state == VoiceState::Free) return v;
        // Otherwise steal a fading voice, else the one-shot that has played longest.
        if (!best || (v.state == VoiceState::Stopping && best->state != VoiceState::Stopping) ||
            (v.state == best->state && v.position > best->position))
            best = &v;
    }
    return *best;
}

uint64_t MixerSource::StartPosition(const AudioClip& clip, double seconds) {
    return Resampler::ToFixed(
        std::clamp(seconds * clip.Frequency(), 0.0, std::max(0.0, static_cast<double>(clip.Samples()) - 1.0)));
}

std::shared_ptr<ClipStream> MixerSource::OpenStream(const AudioClipPtr& clip, uint64_t position) {
    if (!clip || !clip->IsStreamed()) return nullptr;
    // The first samples are read here, so the mixer has them from its first block on.
    auto stream = ClipStream::Open(clip, static_cast<int64_t>(position >> Resampler::kFractionBits));
    stream->Fill();
    _mixer._streamer.Add(stream);
    _mixer._streamer.ReportFailures();
    return stream;
}

void MixerSource::Play() {
    // _clip, _pendingStart and _paused are written on this thread only, so the stream can be
    // opened before the lock (a pause with its voice still there resumes without one).
    const uint64_t start = _clip ? StartPosition(*_clip, _pendingStart) : 0;
    std::shared_ptr<ClipStream> stream = _paused ? nullptr : OpenStream(_clip, start);
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    const bool wasPaused = _paused;
    _paused = false;
    if (wasPaused && MainActive()) return;  // resumed where it was
    if (!_clip) return;
    if (_voices[0].state != VoiceState::Free) FadeOut(_voices[0]);
    StartingVoice();
    if (_clip->IsStreamed() && !stream) stream = OpenStream(_clip, start);  // paused with nothing left to resume
    Voice& v = _voices[0];
    v.clip = _clip;
    v.stream = std::move(stream);
    v.rate = static_cast<double>(_clip->Frequency()) / AudioMixer::kSampleRate;
    v.position = start;
    v.gain = 1.0f;
    v.fadeRemaining = 0;
    v.state = VoiceState::Playing;
    _pendingStart = 0.0f;
}

void MixerSource::Pause() {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    for (const Voice& v : _voices)
        if (v.state == VoiceState::Playing) {
            _paused = true;
            return;
        }
}

void MixerSource::UnPause() {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    _paused = false;
}

void MixerSource::Stop() {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    for (int i = kMaxVoices - 1; i >= 0; --i) FadeOut(_voices[i]);
    _paused = false;
    _pendingStart = 0.0f;
}

void MixerSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !(volumeScale > 0.0f)) return;
    std::shared_ptr<ClipStream> stream = OpenStream(clip, 0);
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    StartingVoice();
    Voice& v = OneShotSlot();
    v.rate = static_cast<double>(clip->Frequency()) / AudioMixer::kSampleRate;
    v.clip = std::move(clip);
    v.stream = std::move(stream);
    v.position = 0;
    v.gain = std::isfinite(volumeScale) ? volumeScale : 1.0f;
    v.fadeRemaining = 0;
    v.state = VoiceState::Playing;
}

bool MixerSource::IsPlaying() const {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    if (_paused) return false;
    for (const Voice& v : _voices)
        if (v.state == VoiceState::Playing) return true;
    return false;
}

bool MixerSource::IsPaused() const {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    return _paused;
}

float MixerSource::Time() const {
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    const Voice& v = _voices[0];
    if (v.state == VoiceState::Playing && v.clip)
        return static_cast<float>(Resampler::ToFrames(v.position) / static_cast<double>(v.clip->Frequency()));
    return _pendingStart;
}

void MixerSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    seconds = std::max(0.0f, seconds);
    Voice& v = _voices[0];
    // A playing streamed voice goes on from a new stream, read before the lock. The voice's
    // clip is written on this thread only; whether it still plays is checked again below.
    std::shared_ptr<ClipStream> stream;
    AudioClipPtr seeking;
    {
        std::lock_guard<std::mutex> lock(_mixer._mutex);
        if (v.state == VoiceState::Playing && v.clip && v.clip->IsStreamed()) seeking = v.clip;
    }
    if (seeking) stream = OpenStream(seeking, StartPosition(*seeking, seconds));
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    if (v.state == VoiceState::Playing && v.clip) {
        v.position = StartPosition(*v.clip, seconds);
        // Still playing means it played at the first look too, so `stream` was opened for it.
        if (v.clip->IsStreamed()) v.stream = std::move(stream);
    } else {
        _pendingStart = _clip ? std::min(seconds, _clip->Length()) : seconds;
    }
}

bool MixerSource::GetOutputData(std::span<float> samples, int channel) const {
    if (channel < 0 || channel >= AudioMixer::kChannels) {
        std::fill(samples.begin(), samples.end(), 0.0f);
        return false;
    }
    constexpr int kCap = AudioMixer::kHistoryFrames;
    const int n = static_cast<int>(std::min<size_t>(samples.size(), static_cast<size_t>(kCap)));
    const size_t lead = samples.size() - static_cast<size_t>(n);
    std::fill(samples.begin(), samples.begin() + static_cast<long>(lead), 0.0f);
    std::lock_guard<std::mutex> lock(_mixer._mutex);
    int at = (_historyWrite - n + kCap) % kCap;
    for (int i = 0; i < n; ++i) {
        samples[lead + static_cast<size_t>(i)] = _history[static_cast<size_t>(at * AudioMixer::kChannels + channel)];
        if (++at == kCap) at = 0;
    }
    return true;
}

bool MixerSource::GetSpectrumData(std::span<float> spectrum, int channel, FFTWindow window) const {
    const size_t n = spectrum.size();
    if (n < 64 || n > static_cast<size_t>(SpectrumAnalyzer::kMaxInput / 2) || !Fft::IsPowerOfTwo(static_cast<int>(n))) {
        Log::Warning("GetSpectrumData: the spectrum length must be a power of two from 64 to 4096, not " +
                     std::to_string(n));
        std::fill(spectrum.begin(), spectrum.end(), 0.0f);
        return false;
    }
    // Both buffers are the mixer's, sized for the largest input: nothing is allocated here.
    std::span<float> block(_mixer._analysisInput.data(), n * 2);
    if (!GetOutputData(block, channel)) {
        std::fill(spectrum.begin(), spectrum.end(), 0.0f);
        return false;
    }
    return _mixer._analyzer.Analyze(block, window, spectrum);
}

// --- mixing thread -------------------------------------------------------------------------

bool MixerSource::AnyVoiceActive() const {
    for (const Voice& v : _voices)
        if (v.state != VoiceState::Free) return true;
    return false;
}

void MixerSource::WriteHistory(const float* stereo, int frames) {
    constexpr int kCap = AudioMixer::kHistoryFrames;
    while (frames > 0) {
        const int n = std::min(frames, kCap - _historyWrite);
        std::memcpy(&_history[static_cast<size_t>(_historyWrite * AudioMixer::kChannels)], stereo,
                    sizeof(float) * static_cast<size_t>(n * AudioMixer::kChannels));
        _historyWrite = (_historyWrite + n) % kCap;
        stereo += n * AudioMixer::kChannels;
        frames -= n;
    }
    _silentFrames = 0;
}

void MixerSource::WriteSilence(int frames) {
    constexpr int kCap = AudioMixer::kHistoryFrames;
    if (_silentFrames >= kCap) return;  // the whole history is already zeros
    _silentFrames += frames;
    while (frames > 0) {
        const int n = std::min(frames, kCap - _historyWrite);
        std::memset(&_history[static_cast<size_t>(_historyWrite * AudioMixer::kChannels)], 0,
                    sizeof(float) * static_cast<size_t>(n * AudioMixer::kChannels));
        _historyWrite = (_historyWrite + n) % kCap;
        frames -= n;
    }
}

void MixerSource::RenderVoice(Voice& v, float* scratch, int frames, double pitch, bool loop) {
    const AudioClip* clip = v.clip.get();
    const uint64_t step = Resampler::ToFixed(v.rate * pitch);
    const int fadeFrames = v.state == VoiceState::Stopping ? kFadeFrames : 0;
    // The clip and stream references stay until the slot is reused on the game thread:
    // dropping them here could free memory on the mixing thread.
    bool sounding = false;
    if (clip && clip->IsStreamed()) {
        bool starved = false;
        sounding = v.stream && Resampler::RenderStream(*v.stream, v.position, step, loop, v.gain, fadeFrames,
                                                        v.fadeRemaining, scratch, frames, starved);
        if (starved && !v.stream->Failed()) _mixer._streamer.CountUnderrun();
    } else if (clip) {
        sounding = Resampler::Render(*clip, v.position, step, loop, v.gain, fadeFrames, v.fadeRemaining, scratch, frames);
    }
    if (!sounding) v.state = VoiceState::Free;
}

void MixerSource::ApplyGain(float* __restrict stereo, int frames, float from, float to, int ramp) {
    for (int f = 0; f < ramp; ++f) {
        const float g = from + (to - from) * static_cast<float>(f + 1) / static_cast<float>(ramp);
        stereo[2 * f] *= g;
        stereo[2 * f + 1] *= g;
    }
    if (to == 1.0f) return;
    const int samples = frames * AudioMixer::kChannels;
    int i = 2 * ramp;
    // Written eight wide so the compiler turns the body into vector operations.
    for (; i + 8 <= samples; i += 8)
        for (int k = 0; k < 8; ++k) stereo[i + k] *= to;
    for (; i < samples; ++i) stereo[i] *= to;
}

void MixerSource::AddInto(float* __restrict out, const float* __restrict in, int samples) {
    int i = 0;
    for (; i + 8 <= samples; i += 8)
        for (int k = 0; k < 8; ++k) out[i + k] += in[i + k];
    for (; i < samples; ++i) out[i] += in[i];
}

void MixerSource::Render(float* out, float* scratch, int frames) {
    const float target = _paused ? 0.0f : _volume;
    if (!AnyVoiceActive()) {
        _appliedGain = target;  // nothing audible to glide
        WriteSilence(frames);
        return;
    }
    if ((_paused && _appliedGain == 0.0f) || _pitch <= 0.0f) {
        _appliedGain = target;
        WriteSilence(frames);
        return;
    }
    std::memset(scratch, 0, sizeof(float) * static_cast<size_t>(frames * AudioMixer::kChannels));
    // A pause lets the voices run only through the glide down, so they hold close to the
    // moment of the pause.
    const int voiced = _paused ? std::min(frames, kRampFrames) : frames;
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = _voices[i];
        if (v.state == VoiceState::Free) continue;
        RenderVoice(v, scratch, voiced, _pitch, i == 0 && _loop);
    }
    const int ramp = _appliedGain == target ? 0 : std::min(voiced, kRampFrames);
    ApplyGain(scratch, frames, _appliedGain, target, ramp);
    AddInto(out, scratch, frames * AudioMixer::kChannels);
    _appliedGain = target;
    WriteHistory(scratch, frames);
}

}  // namespace zorbin
