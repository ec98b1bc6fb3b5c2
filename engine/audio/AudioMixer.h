#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioStreamer.h"
#include "engine/audio/SpectrumAnalyzer.h"

namespace zorbin {

class MixerSource;

// The software mixer: float stereo at 48 kHz. The audio device's callback calls Mix; without
// a device (headless runs, tests) the frame loop calls Advance with the real frame time, so
// sources produce output data all the same and the results depend on the clock alone.
//
// Threading: one lock guards the sources. The mixing side holds it for one block of at most
// kBlockFrames; game-thread calls hold it for a handful of assignments. Mixing allocates
// nothing: every buffer is made when the mixer or a source is created.
class AudioMixer final {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBlockFrames = 512;
    static constexpr int kHistoryFrames = 8192;  // per source, enough for an 8192-sample spectrum
    static constexpr int kMaxSources = 512;
    // Output peak ceiling: loud moments are turned down instead of clipping at full scale.
    static constexpr float kLimiterCeiling = 0.95f;
    static constexpr float kLimiterReleaseSeconds = 0.15f;
    // Ducked sources (music) drop to this gain while the other sources peak above the threshold.
    static constexpr float kDuckGain = 0.7f;
    static constexpr float kDuckThreshold = 0.35f;
    static constexpr float kDuckSeconds = 0.12f;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer the game's audio sources and the audio device share.
    static AudioMixer& Shared();

    std::unique_ptr<MixerSource> CreateSource();

    // Writes `frames` interleaved stereo frames. Device thread or game thread.
    void Mix(float* out, int frames);
    // Mixes `seconds` of output into nowhere; fractions of a frame carry over to the next call.
    void Advance(double seconds);

    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume.load(std::memory_order_relaxed); }

    // True while an audio device pulls the mix; the frame loop then leaves mixing to it, and
    // streamed clips are read ahead by a thread of their own instead of before each block.
    void SetDeviceDriven(bool driven);
    bool DeviceDriven() const { return _deviceDriven.load(); }

    // Blocks in which a streamed voice played silent because its samples were not read in time.
    int64_t StreamUnderruns() const { return _streamer.Underruns(); }
    // Game thread: warns once per clip whose file failed while streaming (the frame loop calls it).
    void ReportStreamFailures() { _streamer.ReportFailures(); }

    int64_t FramesMixed() const { return _framesMixed.load(std::memory_order_relaxed); }
    int SourceCount() const;

private:
    friend class MixerSource;

    void Register(MixerSource* source);
    void Unregister(MixerSource* source);
    void MixBlock(float* out, int frames);  // lock held

    mutable std::mutex _mutex;
    std::vector<MixerSource*> _sources;
    std::vector<float> _scratch;
    std::vector<float> _duckedBus;
    // Mixing side only (lock held).
    // Double: per-frame glides of 1e-4 would stall a float short of their target.
    double _limiterGain = 1.0;
    double _effectsLevel = 0.0;
    double _duckGainNow = 1.0;
    std::vector<float> _discard;
    double _pendingFrames = 0.0;
    std::atomic<float> _masterVolume{1.0f};
    std::atomic<bool> _deviceDriven{false};
    std::atomic<int64_t> _framesMixed{0};
    AudioStreamer _streamer;
    // Game thread only.
    SpectrumAnalyzer _analyzer;
    std::vector<float> _analysisInput;
};

}  // namespace zorbin
