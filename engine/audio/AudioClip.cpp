/*
 * Builds clips that either own decoded floats or remember where a WAV file keeps its samples. File
 * loading first tries to open a stream from the header, and falls back to reading the whole file,
 * decoding it by its leading bytes and passing the result to Create. Both routes apply the same
 * limits on channels, frequency and length before a constructor runs. ReadFrames then serves
 * either kind through one call, from memory or from the file.
 */
#include "engine/audio/AudioClip.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

#include "engine/audio/VorbisDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"

namespace zorbin {

namespace {
// Sound files larger than this are refused unread (a minute of stereo float WAV is 23 MB).
constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;
// A streamed WAV's fmt and data chunk headers must lie within its first bytes.
constexpr std::size_t kHeaderBytes = 64u * 1024u;

// Returns the reason the format is refused, or an empty string when it is acceptable. Channels are
// checked first because the later tests divide by them.
std::string Problem(int channels, int frequency, std::size_t samples) {
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return std::to_string(channels) + " channels (1 or 2 are played)";
    if (frequency < 1 || frequency > 384000) return "frequency " + std::to_string(frequency);
    if (samples % static_cast<size_t>(channels) != 0) return "a sample count that is not whole frames";
    // Frame counts are stored as int, so the limit is on frames, not on single samples.
    if (samples / static_cast<size_t>(channels) > static_cast<size_t>(INT32_MAX)) return "too many samples";
    return {};
}

// Closes the handle on every return path; a null handle is allowed and means the open failed.
struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

}  // namespace

// Callers must have ruled out zero channels, since the frame count divides by it. That count reads
// _data after the move into it, which works because _data is declared before _frames.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(data)),
      _channels(channels),
      _frequency(frequency),
      _frames(static_cast<int>(_data.size() / static_cast<size_t>(channels))) {}

AudioClip::AudioClip(std::string name, std::filesystem::path path, const WavLayout& layout)
    : _name(std::move(name)),
      _channels(layout.channels),
      _frequency(layout.frequency),
      _frames(static_cast<int>(layout.Frames())),
      _streamed(true),
      _path(std::move(path)),
      _layout(layout) {}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                                   int frequency) {
    if (std::string problem = Problem(channels, frequency, interleaved.size()); !problem.empty()) {
        Log::Warning("AudioClip \"" + name + "\": " + problem);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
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

std::shared_ptr<const AudioClip> AudioClip::LoadFromFile(const std::filesystem::path& path, LoadMode mode) {
    if (mode != LoadMode::Whole) {
        // Only the header is read here; anything this cannot stream is decoded whole below,
        // which also words the warning for a damaged file.
        std::error_code ec;
        // The regular-file test comes first because on some platforms fopen succeeds on a folder.
        File file{std::filesystem::is_regular_file(path, ec) ? std::fopen(path.c_str(), "rb") : nullptr};
        std::vector<unsigned char> head(kHeaderBytes);
        WavLayout layout;
        std::string error;
        off_t size = 0;
        if (file.f && fseeko(file.f, 0, SEEK_END) == 0 && (size = ftello(file.f)) > 0) {
            std::rewind(file.f);
            // Shrinks the buffer to what was read, so a file shorter than kHeaderBytes is not
            // parsed with trailing zeros.
            head.resize(std::fread(head.data(), 1, head.size(), file.f));
        } else {
            head.clear();
        }
        const bool streamable = !head.empty() &&
                                WavDecoder::ReadLayout(head, static_cast<std::size_t>(size), layout, error) &&
                                layout.Frames() > 0;
        const std::size_t samples = layout.Frames() * static_cast<size_t>(layout.channels);
        // Auto compares the decoded size, four bytes per sample, so a 16-bit file is streamed once
        // its samples take more than 4 MiB on disk. Streamed skips the size test but not the
        // format limits.
        if (streamable && Problem(layout.channels, layout.frequency, samples).empty() &&
            (mode == LoadMode::Streamed || samples * sizeof(float) > kStreamAboveBytes)) {
            // Absolute, so a later change of the working folder cannot lose the file.
            auto where = std::filesystem::absolute(path, ec);
            // If the absolute path cannot be formed, the clip keeps the path as given.
            return std::shared_ptr<const AudioClip>(
                new AudioClip(path.stem().string(), ec ? path : std::move(where), layout));
        }
    }
    std::string error;
    auto bytes = FileIO::ReadFile(path, kMaxFileBytes, error);
    if (!bytes) {
        Log::Warning("AudioClip: cannot read \"" + path.string() + "\": " + error);
        return nullptr;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes->data());
    return LoadFromMemory(path.stem().string(), std::span<const unsigned char>(p, bytes->size()));
}

bool AudioClip::ReadFrames(int64_t first, std::span<float> out, std::string& error) const {
    const auto channels = static_cast<std::size_t>(_channels);
    const auto count = static_cast<int64_t>(out.size() / channels);
    // The whole range is checked before anything is read, so a request that runs past the end
    // fails instead of being shortened. An empty request inside the clip passes.
    if (out.size() % channels != 0 || first < 0 || first + count > _frames) {
        error = "frames " + std::to_string(first) + " to " + std::to_string(first + count) + " are outside the clip's " +
                std::to_string(_frames);
        return false;
    }
    if (!_streamed) {
        std::memcpy(out.data(), _data.data() + static_cast<std::size_t>(first) * channels, out.size_bytes());
        return true;
    }
    // Each call opens its own handle, so calls on a shared clip have no common file position.
    File file{std::fopen(_path.c_str(), "rb")};
    const std::size_t frameBytes = _layout.FrameBytes();
    if (!file.f ||
        fseeko(file.f, static_cast<off_t>(_layout.dataOffset + static_cast<std::size_t>(first) * frameBytes), SEEK_SET) !=
            0) {
        error = "cannot open \"" + _path.string() + "\": " + std::strerror(errno);
        return false;
    }
    // Bounds the temporary buffer whatever the request: 40000 frames are read as 16384, 16384 and
    // 7232.
    constexpr std::size_t kPiece = 16384;  // frames per read
    std::vector<unsigned char> bytes(kPiece * frameBytes);
    for (std::size_t done = 0; done < static_cast<std::size_t>(count);) {
        const std::size_t n = std::min(kPiece, static_cast<std::size_t>(count) - done);
        // A short read fails the call, but pieces converted earlier stay in `out`, so its contents
        // count only when true is returned.
        if (std::fread(bytes.data(), 1, n * frameBytes, file.f) != n * frameBytes) {
            error = "\"" + _path.string() + "\" ended before its samples did";
            return false;
        }
        WavDecoder::ConvertSamples(bytes.data(), n * channels, _layout.pcm16, out.data() + done * channels);
        done += n;
    }
    return true;
}

}  // namespace zorbin
