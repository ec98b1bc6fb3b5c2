#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/AudioClip.h"

namespace zorbin {

// The samples one voice of a streamed clip is about to play: a ring of decoded frames just
// ahead of the voice, read from the clip's file by whoever fills it (the game thread when it
// opens the stream or drives the mixer, else the streaming thread) while the mixer consumes.
//
// One filler at a time (a lock of its own, never the mixer's) and one consumer (the mixer,
// under its lock); the two meet only through two counters, so the consumer never waits and
// never allocates. Ring entries are numbered from the frame before the start (the left
// neighbour of the first interpolation) and follow the clip round its end, so a loop streams
// on without a seek.
class ClipStream final {
public:
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Opens `clip`'s file for a voice starting at `startFrame`; Fill reads the first frames.
    // A file that cannot be opened gives a stream that has failed (silence), never null.
    static std::shared_ptr<ClipStream> Open(AudioClipPtr clip, int64_t startFrame);

    // Reads ahead until the ring is full, the file fails or (nothing to do) it already is full.
    void Fill();

    // Consumer: clip frames first … first + count - 1 (wrapped round a looping clip, silent
    // outside a one-shot), contiguous and interleaved; null when some are not read yet or
    // count exceeds WindowFrames().
    const float* Window(int64_t first, int count, bool loop);
    // Consumer: frames before clip frame `next` will not be asked for again.
    void Release(int64_t next);
    int WindowFrames() const { return _windowFrames; }

    bool Failed() const { return _failed.load(std::memory_order_acquire); }
    // The failure's reason once, for the game thread to report; empty otherwise.
    std::string TakeFailure();
    const AudioClip& Clip() const { return *_clip; }
    // Bytes held while the stream lives (ring, window and read buffer).
    std::size_t ResidentBytes() const;

private:
    ClipStream(AudioClipPtr clip, int64_t startFrame);
    int64_t ClipFrameOf(uint64_t entry) const;
    uint64_t EntryOf(int64_t clipFrame, uint64_t read) const;
    void Fail(std::string reason);  // fill lock held

    AudioClipPtr _clip;
    int _channels;
    int64_t _frames;
    int64_t _base;  // clip frame of entry 0
    uint64_t _capacity;  // entries, a power of two
    int _windowFrames;
    int _ioFrames;
    std::unique_ptr<float[]> _ring;
    std::unique_ptr<float[]> _window;
    std::unique_ptr<unsigned char[]> _io;
    std::FILE* _file = nullptr;
    std::atomic<uint64_t> _read{0};   // first entry still needed (consumer writes)
    std::atomic<uint64_t> _write{0};  // entries ready (filler writes)
    std::atomic<bool> _failed{false};
    std::mutex _fillMutex;
    std::string _failure;  // fill lock held
    bool _failureTaken = false;
};

}  // namespace zorbin
