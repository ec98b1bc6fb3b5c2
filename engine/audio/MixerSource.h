#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/FFTWindow.h"

namespace zorbin {

class AudioMixer;
class ClipStream;

// One source inside the mixer: an assigned clip (the main voice) plus overlapping one-shot
// voices, all under the source's volume, pitch and pause, and a history of what the source
// put out. Created by AudioMixer::CreateSource; removed from the mix when destroyed.
//
// Game-thread calls take the mixer's lock only for the few instructions they change; the
// mixing thread takes it per block. Settings that only the game thread writes are read back
// without the lock.
class MixerSource final {
public:
    static constexpr int kMaxVoices = 32;       // voice 0 is the assigned clip
    static constexpr int kFadeFrames = 128;     // stopped voices fade this long instead of clicking
    static constexpr int kRampFrames = 128;     // volume and pause changes glide over this many frames
    static constexpr float kMaxPitch = 16.0f;

    ~MixerSource();
    MixerSource(const MixerSource&) = delete;
    MixerSource& operator=(const MixerSource&) = delete;

    // Assigning a different clip stops the main voice and rewinds to 0 (one-shots go on).
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return _clip; }
    // 0..1.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // Playback rate: 2 is an octave up and twice as fast. 0 holds the voices silent.
    void SetPitch(float pitch);
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return _loop; }
    // Music-like sources give way a little while loud effects play (see AudioMixer).
    void SetDuckedUnderEffects(bool ducked);
    bool DuckedUnderEffects() const { return _ducked; }

    // Resumes a paused source; otherwise (re)starts the assigned clip from where SetTime put it
    // while nothing played (0 if nowhere), which each start uses up.
    void Play();
    // Holds every voice where it is (only when something plays, so a later Play starts the clip).
    void Pause();
    void UnPause();
    // Ends every voice and rewinds.
    void Stop();
    // Starts `clip` over whatever plays, at volume × volumeScale (scales above 1 amplify).
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // Any voice sounding and the source not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the assigned clip; before Play, where Play will start.
    float Time() const;
    void SetTime(float seconds);

    // The latest samples.size() output samples of channel 0 (left) or 1 (right), oldest first;
    // zeros before the source started. False for a bad channel.
    bool GetOutputData(std::span<float> samples, int channel) const;
    // Magnitudes of the latest 2 × spectrum.size() samples; spectrum.size() is a power of two
    // in 64..4096. False (zeros written) otherwise. Game thread only.
    bool GetSpectrumData(std::span<float> spectrum, int channel, FFTWindow window) const;

private:
    friend class AudioMixer;

    enum class VoiceState : unsigned char { Free, Playing, Stopping };
    struct Voice {
        AudioClipPtr clip;  // keeps the samples alive while the mixer reads them
        std::shared_ptr<ClipStream> stream;  // a streamed clip's samples ahead of this voice
        uint64_t position = 0;  // clip frames, 32.32 fixed point
        double rate = 1.0;      // clip frames per output frame at pitch 1
        float gain = 1.0f;
        int fadeRemaining = 0;
        VoiceState state = VoiceState::Free;
    };

    explicit MixerSource(AudioMixer& mixer);

    // Game thread, lock not held: null for a clip that is not streamed.
    std::shared_ptr<ClipStream> OpenStream(const AudioClipPtr& clip, uint64_t position);
    static uint64_t StartPosition(const AudioClip& clip, double seconds);

    // Mixer thread, lock held: adds `frames` stereo frames of this source into `out`.
    void Render(float* out, float* scratch, int frames);
    void RenderVoice(Voice& v, float* scratch, int frames, double pitch, bool loop);
    void WriteHistory(const float* stereo, int frames);
    void WriteSilence(int frames);
    static void ApplyGain(float* stereo, int frames, float from, float to, int ramp);
    static void AddInto(float* out, const float* in, int samples);
    bool AnyVoiceActive() const;
    void FadeOut(Voice& v);
    Voice& OneShotSlot();
    void StartingVoice();
    // Lock held.
    bool MainActive() const { return _voices[0].state == VoiceState::Playing; }

    AudioMixer& _mixer;
    AudioClipPtr _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _ducked = false;
    bool _paused = false;
    float _pendingStart = 0.0f;
    float _appliedGain = 0.0f;  // gain used at the end of the last block (mixer thread)
    Voice _voices[kMaxVoices];
    std::unique_ptr<float[]> _history;  // interleaved stereo ring
    int _historyWrite = 0;
    int _silentFrames = 0;
};

}  // namespace zorbin
