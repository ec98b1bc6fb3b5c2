#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zorbin {

class ClipStream;

// Keeps the streams of one mixer read ahead. While an audio device pulls the mix a thread
// of its own tops them up every kPollMilliseconds; otherwise (headless runs, tests) whoever
// calls Mix tops them up before each block, so what is mixed depends on the calls alone.
// Failures are reported on the game thread, once per clip.
class AudioStreamer final {
public:
    // The rings hold about 0.7 s, so topping up 50 times a second leaves ample margin.
    static constexpr int kPollMilliseconds = 20;

    AudioStreamer() = default;
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    // Game thread.
    void Add(const std::shared_ptr<ClipStream>& stream);
    void SetBackground(bool background);
    void ReportFailures();

    // Fills every stream now, on the calling thread.
    void FillAll();

    // Blocks a voice had to play silent because its samples were not read in time.
    int64_t Underruns() const { return _underruns.load(std::memory_order_relaxed); }
    void CountUnderrun() { _underruns.fetch_add(1, std::memory_order_relaxed); }

private:
    void Run();
    // Lock held: the streams still in use into `out`; the others are forgotten.
    void Live(std::vector<std::shared_ptr<ClipStream>>& out);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::vector<std::weak_ptr<ClipStream>> _streams;
    std::vector<std::shared_ptr<ClipStream>> _filling;  // the thread's, or FillAll's, list
    std::thread _thread;
    bool _stop = false;
    std::atomic<int64_t> _underruns{0};
    int64_t _reportedUnderruns = 0;
};

}  // namespace zorbin
