/*
 * Tops up the rings of streamed voices, from a background thread or on the caller's thread through
 * FillAll. It holds only weak references, so a stream lives as long as its voice. A pass turns
 * them into strong ones under the lock, then reads files with the lock released, so Add does not
 * wait for the disk.
 */
#include "engine/audio/AudioStreamer.h"

#include <chrono>

#include "engine/audio/ClipStream.h"
#include "engine/core/Log.h"

namespace zorbin {

// Joins the thread if it runs; destroying a joinable std::thread would end the program.
AudioStreamer::~AudioStreamer() { SetBackground(false); }

void AudioStreamer::Add(const std::shared_ptr<ClipStream>& stream) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        std::erase_if(_streams, [](const std::weak_ptr<ClipStream>& s) { return s.expired(); });
        _streams.push_back(stream);
    }
    _wake.notify_all();
}

void AudioStreamer::Live(std::vector<std::shared_ptr<ClipStream>>& out) {
    out.clear();
    size_t kept = 0;
    for (auto& weak : _streams)
        if (auto s = weak.lock()) {
            out.push_back(std::move(s));
            // Closes the gaps in place: from A, expired, C, the entry C moves to index 1 and the
            // list shrinks to two.
            if (&_streams[kept] != &weak) _streams[kept] = std::move(weak);
            ++kept;
        }
    _streams.resize(kept);  // forgets the streams whose voices have gone
}

void AudioStreamer::SetBackground(bool background) {
    if (background == _thread.joinable()) return;
    if (background) {
        _stop = false;
        _thread = std::thread([this] { Run(); });
        return;
    }
    {
        // Set under the lock, so the change cannot fall between Run's check of _stop and its wait.
        // A notification lost there could leave an idle thread asleep and join waiting for ever.
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void AudioStreamer::Run() {
    std::vector<std::shared_ptr<ClipStream>> streams;
    std::unique_lock<std::mutex> lock(_mutex);
    while (!_stop) {
        Live(streams);
        lock.unlock();
        for (const auto& s : streams) s->Fill();
        // A stream whose voice has gone may end here, off the mixing thread.
        const bool idle = streams.empty();
        // Drops the strong references before the wait, which would otherwise keep finished streams
        // alive.
        streams.clear();
        lock.lock();
        // Nothing streams: sleep until something does, rather than wake a phone for nothing.
        if (idle)
            _wake.wait(lock, [this] { return _stop || !_streams.empty(); });
        else
            _wake.wait_for(lock, std::chrono::milliseconds(kPollMilliseconds), [this] { return _stop; });
    }
}

void AudioStreamer::FillAll() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_streams.empty()) return;
    // _filling is used after the unlock, so only one thread at a time may be in FillAll.
    Live(_filling);
    lock.unlock();
    for (const auto& s : _filling) s->Fill();
    _filling.clear();
}

void AudioStreamer::ReportFailures() {
    std::vector<std::shared_ptr<ClipStream>> streams;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const auto& weak : _streams)
            if (auto s = weak.lock(); s && s->Failed()) streams.push_back(std::move(s));
    }
    for (const auto& s : streams) {
        const std::string reason = s->TakeFailure();
        if (!reason.empty() && s->Clip().TakeStreamWarning())
            Log::Warning("AudioClip \"" + s->Clip().Name() + "\": " + reason + "; it plays silent");
    }
    const int64_t underruns = Underruns();
    // Only the first rise from zero is logged: 0 to 3 warns, a later 3 to 5 is just stored.
    if (underruns > _reportedUnderruns && _reportedUnderruns == 0)
        Log::Warning("AudioMixer: streamed sound was not read in time; " + std::to_string(underruns) +
                     " block(s) played silent");
    _reportedUnderruns = underruns;
}

}  // namespace zorbin
