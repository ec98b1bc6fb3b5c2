#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace zorbin {

struct RoutineNode;

// A timed sequence written as a C++20 coroutine:
//
//     Routine Countdown() {
//         co_await WaitForSecondsRealtime(1.0f);
//         co_await NextFrame();
//         co_await OtherRoutine();   // runs it to completion first
//     }
//     StartCoroutine(Countdown());
//
// A Routine does nothing until it is started on a component (or awaited by a running one).
class Routine final {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        RoutineNode* node = nullptr;           // set on the outermost routine only

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// The waits a routine can await.
enum class RoutineWait { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until };

namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, RoutineWait wait, double seconds, std::function<bool()> until);
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, RoutineWait::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};

// Game time: scaled by the time scale; never finishes while the time scale is 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, RoutineWait::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrent(h, RoutineWait::SecondsRealtime, seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, RoutineWait::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, RoutineWait::FixedUpdate, 0, {}); }
    void await_resume() const noexcept {}
};

// Checked once per frame, after Update.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrent(h, RoutineWait::Until, 0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

}  // namespace zorbin
