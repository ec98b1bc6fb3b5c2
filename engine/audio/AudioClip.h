#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/WavLayout.h"

namespace zorbin {

// Immutable PCM shared by every source that plays it, at the clip's own frequency, one or
// two channels. Most clips hold their decoded samples (interleaved floats in [-1, 1]); long
// WAV files (the music) are streamed instead: the clip keeps only where its samples are, and
// each voice that plays it reads them just ahead of itself (ClipStream), so opening one costs
// a header and the memory of a playing one is a ring, not the track.
class AudioClip final {
public:
    static constexpr int kMaxChannels = 2;
    // WAV files whose decoded samples would take more than this are streamed (about 22 s of
    // stereo at 48 kHz: the music, not the longest effect, which may overlap many times).
    static constexpr std::size_t kStreamAboveBytes = 8u * 1024u * 1024u;

    enum class LoadMode { Auto, Whole, Streamed };

    // Null (with a warning) when the samples do not make a clip: no channels, more than two,
    // a frequency outside 1..384000 or a sample count that is not whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                                   int frequency);

    // WAV (PCM 16-bit or float 32-bit) or Ogg Vorbis, chosen by the file's leading bytes;
    // Auto streams WAV files above kStreamAboveBytes, Streamed any WAV file (Ogg is always
    // decoded whole). Null with a warning when the file is missing, unreadable or not a clip
    // we decode.
    static std::shared_ptr<const AudioClip> LoadFromFile(const std::filesystem::path& path,
                                                         LoadMode mode = LoadMode::Auto);
    static std::shared_ptr<const AudioClip> LoadFromMemory(std::string name, std::span<const unsigned char> bytes);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Frames (one sample per channel each).
    int Samples() const { return _frames; }
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }
    // The decoded samples; null for a streamed clip, whose samples are read with ReadFrames.
    const float* Data() const { return _streamed ? nullptr : _data.data(); }

    bool IsStreamed() const { return _streamed; }
    // Interleaved frames first … first + out.size() / Channels() - 1 of either kind of clip
    // (a streamed one reads its file: game thread, not the mixer). False with the reason
    // when they are not all inside the clip or cannot be read.
    bool ReadFrames(int64_t first, std::span<float> out, std::string& error) const;

    // Streamed clips: the file and where its samples lie.
    const std::filesystem::path& Path() const { return _path; }
    const WavLayout& StreamLayout() const { return _layout; }
    // True the first time only: a failing file is reported once however many voices play it.
    bool TakeStreamWarning() const { return !_streamWarned.exchange(true); }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    AudioClip(std::string name, std::filesystem::path path, const WavLayout& layout);

    std::string _name;
    std::vector<float> _data;
    int _channels;
    int _frequency;
    int _frames;
    bool _streamed = false;
    std::filesystem::path _path;
    WavLayout _layout;
    mutable std::atomic<bool> _streamWarned{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zorbin
