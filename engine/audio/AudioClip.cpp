#include "engine/audio/AudioClip.h"

#include <cstdint>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

namespace zorbin {

namespace {
// Sound files larger than this are refused unread (a minute of stereo float WAV is 23 MB).
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(data)),
      _channels(channels),
      _frequency(frequency),
      _frames(static_cast<int>(_data.size() / static_cast<size_t>(channels))) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                                   int frequency) {
    std::string problem;
    if (channels < 1 || channels > kMaxChannels)
        problem = std::to_string(channels) + " channels (1 or 2 are played)";
    else if (frequency < 1 || frequency > 384000)
        problem = "frequency " + std::to_string(frequency);
    else if (interleaved.size() % static_cast<size_t>(channels) != 0)
        problem = "a sample count that is not whole frames";
    else if (interleaved.size() / static_cast<size_t>(channels) > static_cast<size_t>(INT32_MAX))
        problem = "too many samples";
    if (!problem.empty()) {
        Log::Warning("AudioClip \"" + name + "\": " + problem);
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<const AudioClip> AudioClip::LoadFromMemory(std::string name, std::span<const unsigned char> bytes) {
    std::string error;
    std::optional<DecodedAudio> decoded;
    if (WavDecoder::Recognises(bytes))
        decoded = WavDecoder::Decode(bytes, error);
    else if (VorbisDecoder::Recognises(bytes))
        decoded = VorbisDecoder::Decode(bytes, error);
    else
        error = "neither WAV nor Ogg Vorbis";
    if (!decoded) {
        Log::Warning("AudioClip \"" + name + "\": " + error);
        return nullptr;
    }
    return Create(std::move(name), std::move(decoded->samples), decoded->channels, decoded->frequency);
}

std::shared_ptr<const AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path) {
    std::string error;
    auto bytes = FileIO::ReadFile(path, kMaxFileBytes, error);
    if (!bytes) {
        Log::Warning("AudioClip: cannot read \"" + path.string() + "\": " + error);
        return nullptr;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    return LoadFromMemory(path.stem().string(), std::span<const unsigned char>(p, bytes->size()));
}

}  // namespace zorbin
