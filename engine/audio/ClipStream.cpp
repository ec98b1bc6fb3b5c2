/*
 * Streams a clip through a ring of decoded frames. Fill, one caller at a time under _fillMutex,
 * reads and converts frames at _write; Window copies a run of them out for the mixer, and Release
 * moves _read forward to make room. The counters never go down: masked, they give a ring slot, and
 * taken modulo the clip length from _base, a clip frame. Each side publishes its counter with a
 * release store that the other loads with acquire, so neither touches samples the other is still
 * working on.
 */
#include "engine/audio/ClipStream.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/types.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/MixerSource.h"
#include "engine/audio/WavDecoder.h"

namespace zorbin {

namespace {

constexpr int kIoFrames = 4096;
constexpr double kLeadSeconds = 0.5;

int64_t Wrap(int64_t i, int64_t n) {
    // C++ keeps the sign of the dividend, so -1 in a clip of 10 gives -1 here and 9 once n is
    // added. n must be positive.
    i %= n;
    return i < 0 ? i + n : i;
}

}  // namespace

// The later initialisers read the member _clip, since the parameter has been moved from, so _clip
// must stay declared first. _frames is at least 1 to keep the modulo arithmetic defined for an
// empty clip.
ClipStream::ClipStream(AudioClipPtr clip, int64_t startFrame)
    : _clip(std::move(clip)), _channels(_clip->Channels()), _frames(std::max(1, _clip->Samples())) {
    // Room for one block at the highest pitch, and the ring at least twice that so a block
    // is read ahead while another plays.
    const double rate = static_cast<double>(_clip->Frequency()) / AudioMixer::kSampleRate;
    _windowFrames = static_cast<int>(std::ceil(AudioMixer::kBlockFrames * rate * MixerSource::kMaxPitch)) + 8;
    const auto lead = static_cast<uint64_t>(kLeadSeconds * _clip->Frequency());
    // At 48000 Hz the lead is 24000 frames, which rounds up to 32768 entries, unless twice the
    // window needs more. The power of two lets a mask replace the modulo.
    _capacity = std::bit_ceil(std::max<uint64_t>(2u * static_cast<uint64_t>(_windowFrames), lead));
    _ioFrames = kIoFrames;
    _ring.reset(new float[_capacity * static_cast<uint64_t>(_channels)]());
    _window.reset(new float[static_cast<size_t>(_windowFrames * _channels)]());
    _io.reset(new unsigned char[static_cast<size_t>(_ioFrames) * _clip->StreamLayout().FrameBytes()]);
    // Starting at frame 0 of a 1000-frame clip gives 999, so entry 0 is the clip's last frame and
    // entry 1 is frame 0.
    _base = Wrap(startFrame - 1, _frames);
}

ClipStream::~ClipStream() {
    if (_file) std::fclose(_file);
}

std::shared_ptr<ClipStream> ClipStream::Open(AudioClipPtr clip, int64_t startFrame) {
    std::shared_ptr<ClipStream> stream(new ClipStream(std::move(clip), startFrame));
    std::lock_guard<std::mutex> lock(stream->_fillMutex);
    stream->_file = std::fopen(stream->_clip->Path().c_str(), "rb");
    if (!stream->_file) stream->Fail(std::string("cannot open the file: ") + std::strerror(errno));
    return stream;
}

std::size_t ClipStream::ResidentBytes() const {
    return sizeof(float) * (_capacity * static_cast<uint64_t>(_channels) +
                            static_cast<uint64_t>(_windowFrames) * static_cast<uint64_t>(_channels)) +
           static_cast<std::size_t>(_ioFrames) * _clip->StreamLayout().FrameBytes() + sizeof(*this);
}

int64_t ClipStream::ClipFrameOf(uint64_t entry) const {
    return (_base + static_cast<int64_t>(entry % static_cast<uint64_t>(_frames))) % _frames;
}

// The first entry at or after `read` that holds the clip frame. With 1000 frames, base 999 and
// read 5 (clip frame 4), frame 7 is entry 8, while frame 2, already passed, is entry 1003 on the
// next lap.
uint64_t ClipStream::EntryOf(int64_t clipFrame, uint64_t read) const {
    return read + static_cast<uint64_t>(Wrap(Wrap(clipFrame, _frames) - ClipFrameOf(read), _frames));
}

// The first failure stays; later ones are ignored.
void ClipStream::Fail(std::string reason) {
    if (_failed.load(std::memory_order_relaxed)) return;
    _failure = std::move(reason);
    _failed.store(true, std::memory_order_release);
}

std::string ClipStream::TakeFailure() {
    std::lock_guard<std::mutex> lock(_fillMutex);
    if (!Failed() || _failureTaken) return {};
    _failureTaken = true;
    return _failure;
}

void ClipStream::Fill() {
    std::lock_guard<std::mutex> lock(_fillMutex);
    if (Failed() || _clip->Samples() == 0) return;
    const WavLayout& layout = _clip->StreamLayout();
    const std::size_t frameBytes = layout.FrameBytes();
    const uint64_t read = _read.load(std::memory_order_acquire);
    uint64_t write = std::max(_write.load(std::memory_order_relaxed), read);  // the consumer may have run past
    while (write < read + _capacity) {
        const int64_t at = ClipFrameOf(write);
        const uint64_t slot = write & (_capacity - 1);
        // One pass stops at the free room, the clip's end, the read buffer or the ring's end,
        // whichever is nearest. With capacity 32768, read 30000 and write 32000, far from the
        // clip's end, it takes 768 frames and the next pass begins at slot 0.
        const uint64_t n = std::min({read + _capacity - write, static_cast<uint64_t>(_frames - at),
                                     static_cast<uint64_t>(_ioFrames), _capacity - slot});
        // Only inside the data chunk: `at` + n never passes the clip's last frame.
        const auto offset = static_cast<off_t>(layout.dataOffset + static_cast<std::size_t>(at) * frameBytes);
        const std::size_t bytes = static_cast<std::size_t>(n) * frameBytes;
        if (fseeko(_file, offset, SEEK_SET) != 0) {
            Fail(std::string("cannot seek in the file: ") + std::strerror(errno));
            return;
        }
        // A short read publishes nothing from this pass; entries stored by earlier passes stay
        // playable.
        if (std::fread(_io.get(), 1, bytes, _file) != bytes) {
            Fail(std::ferror(_file) ? std::string("cannot read the file: ") + std::strerror(errno)
                                    : std::string("the file ended before its samples did (truncated?)"));
            return;
        }
        WavDecoder::ConvertSamples(_io.get(), static_cast<std::size_t>(n) * static_cast<std::size_t>(_channels),
                                   layout.pcm16, &_ring[slot * static_cast<uint64_t>(_channels)]);
        write += n;
        // Stored after the samples are in place, and on each pass, so the mixer can use them
        // before the ring is full.
        _write.store(write, std::memory_order_release);
    }
}

// The result points into _window, which the next call overwrites.
const float* ClipStream::Window(int64_t first, int count, bool loop) {
    if (count > _windowFrames || count <= 0) return nullptr;
    const uint64_t read = _read.load(std::memory_order_relaxed);
    const uint64_t write = _write.load(std::memory_order_acquire);
    const uint64_t mask = _capacity - 1;
    float* out = _window.get();
    bool mapped = false;
    uint64_t entry = 0;
    for (int k = 0; k < count; ++k) {
        const int64_t i = first + k;
        float* frame = out + k * _channels;
        // Silent frames take no ring entry: for first = -1 the lookup starts with frame 0.
        if (!loop && (i < 0 || i >= _frames)) {
            for (int c = 0; c < _channels; ++c) frame[c] = 0.0f;
            continue;
        }
        // Frames the voice reads in a row follow each other in the ring, round the loop too.
        entry = mapped ? entry + 1 : EntryOf(i, read);
        mapped = true;
        if (entry >= write) return nullptr;
        const float* from = &_ring[(entry & mask) * static_cast<uint64_t>(_channels)];
        for (int c = 0; c < _channels; ++c) frame[c] = from[c];
    }
    return out;
}

void ClipStream::Release(int64_t next) {
    const uint64_t read = _read.load(std::memory_order_relaxed);
    // Can lie past _write when the voice ran ahead of the reading; Fill then skips the frames in
    // between.
    const uint64_t entry = EntryOf(next, read);
    // Beyond the ring means a frame already behind: keep everything.
    if (entry - read < _capacity) _read.store(entry, std::memory_order_release);
}

}  // namespace zorbin
