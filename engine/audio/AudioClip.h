#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

// Decoded PCM: interleaved 32-bit floats in [-1, 1], one or two channels, at the clip's own
// frequency. Immutable once made, so the mixer thread reads it without locks; clips are
// shared by every source that plays them.
class AudioClip final {
public:
    static constexpr int kMaxChannels = 2;

    // Null (with a warning) when the samples do not make a clip: no channels, more than two,
    // a frequency outside 1..384000 or a sample count that is not whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                                   int frequency);

    // WAV (PCM 16-bit or float 32-bit) or Ogg Vorbis, chosen by the file's leading bytes.
    // Null with a warning when the file is missing, unreadable or not a clip we decode.
    static std::shared_ptr<const AudioClip> LoadFromFile(const std::filesystem::path& path);
    static std::shared_ptr<const AudioClip> LoadFromMemory(std::string name, std::span<const unsigned char> bytes);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Frames (one sample per channel each).
    int Samples() const { return _frames; }
    float Length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }
    const float* Data() const { return _data.data(); }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string _name;
    std::vector<float> _data;
    int _channels;
    int _frequency;
    int _frames;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace zorbin
