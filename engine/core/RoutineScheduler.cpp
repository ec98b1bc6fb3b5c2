/*
 * Drives coroutines from fixed points of the frame. Start wraps a Routine in a node and runs it to
 * its first wait; the wait reaches Suspend through SuspendCurrent, which records what the node
 * waits for, and a later Pass resumes it. The shared gCurrent ties a suspending coroutine to its
 * node, so waits work only inside Resume. Kill marks finished or stopped nodes dead, and Sweep
 * erases them once no pass or routine is under way.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace zorbin {

namespace {
RoutineNode* gCurrent = nullptr;
}

// --- Routine -----------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // Control goes straight to the awaiting routine without returning to the scheduler; only the
    // outermost routine marks the node done.
    if (p.continuation) return p.continuation;
    if (p.node) p.node->done = true;
    return std::noop_coroutine();
}

// The coroutine still reaches its final suspend after this, so a routine awaiting the failed one
// carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

// The inner routine starts within the same resume; when it waits, its own handle becomes the
// node's resumePoint.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    _handle.promise().continuation = awaiting;
    return _handle;
}

void detail::SuspendCurrent(std::coroutine_handle<> h, RoutineWait wait, double seconds,
                            std::function<bool()> until) {
    RoutineNode* node = RoutineScheduler::Current();
    if (!node) {
        Log::Error("A routine awaited outside the scheduler; it will never resume");
        return;
    }
    Runtime::Current().Routines().Suspend(*node, h, wait, seconds, std::move(until));
}

// --- RoutineScheduler --------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() { _nodes.reserve(64); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineNode* RoutineScheduler::Current() { return gCurrent; }

RoutineHandle RoutineScheduler::Start(Component* owner, std::string_view name, Routine routine) {
    if (!routine.Valid()) return {};
    auto node = std::make_unique<RoutineNode>();
    RoutineNode& n = *node;
    n.id = _nextId++;
    n.owner = owner;
    n.name = std::string(name);
    Routine::Handle h = routine.Release();
    h.promise().node = &n;
    n.top = h;
    n.resumePoint = h;
    _nodes.push_back(std::move(node));
    // Copied first: a routine that finishes without waiting is killed inside Resume, which may
    // free its node.
    const uint64_t id = n.id;
    Resume(n);
    return RoutineHandle{id};
}

void RoutineScheduler::Suspend(RoutineNode& node, std::coroutine_handle<> h, RoutineWait wait, double seconds,
                               std::function<bool()> until) {
    node.resumePoint = h;
    node.wait = wait;
    node.waitFrame = Time::FrameCount();
    node.until = std::move(until);
    switch (wait) {
        case RoutineWait::Seconds: node.wakeAt = Time::TimeAsDouble() + seconds; break;
        case RoutineWait::SecondsRealtime: node.wakeAt = Time::_realtime + seconds; break;
        // A wait begun in the FixedUpdate of step 5, with _fixedPasses at 4, ends after that same
        // step; one begun while pass 5 runs gets 6.
        case RoutineWait::FixedUpdate: node.eligiblePass = _fixedPasses + 1; break;
        case RoutineWait::EndOfFrame: node.eligiblePass = _endOfFramePasses + 1; break;
        default: break;
    }
}

void RoutineScheduler::Resume(RoutineNode& node) {
    // Kept because a running routine may start another, which nests here.
    RoutineNode* previous = gCurrent;
    gCurrent = &node;
    node.running = true;
    node.wait = RoutineWait::None;
    node.until = nullptr;
    node.resumePoint.resume();
    node.running = false;
    gCurrent = previous;
    // Must stay the last step, as Kill may free the node.
    if (node.done || node.stopRequested) Kill(node);
}

void RoutineScheduler::Kill(RoutineNode& node) {
    if (node.dead) return;
    // A frame cannot be destroyed while it executes; Resume calls Kill again once the routine has
    // suspended.
    if (node.running) {
        node.stopRequested = true;
        return;
    }
    // Set before the destroy, so a destructor in the frame that stops this routine again does
    // nothing.
    node.dead = true;
    // Destroying the outermost frame also destroys the Routine objects it holds, and with them the
    // inner frames.
    if (node.top) node.top.destroy();
    node.top = {};
    node.until = nullptr;
    _needsSweep = true;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Passes and Resume hold references to nodes, so erasing waits until both are over.
    if (_passDepth > 0 || gCurrent || !_needsSweep) return;
    std::erase_if(_nodes, [](const std::unique_ptr<RoutineNode>& n) { return n->dead; });
    _needsSweep = false;
}

void RoutineScheduler::Stop(uint64_t id) {
    for (auto& n : _nodes)
        if (n->id == id && !n->dead) Kill(*n);
}

void RoutineScheduler::StopByName(const Component* owner, std::string_view name) {
    for (size_t i = 0; i < _nodes.size(); ++i) {
        RoutineNode& n = *_nodes[i];
        if (n.owner == owner && !n.dead && n.name == name) Kill(n);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (size_t i = 0; i < _nodes.size(); ++i) {
        RoutineNode& n = *_nodes[i];
        if (n.owner == owner && !n.dead) Kill(n);
    }
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    for (auto& n : _nodes)
        if (n->owner == owner && !n->dead && !n->stopRequested && n->name == name) return true;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t c = 0;
    for (auto& n : _nodes)
        if (!n->dead) ++c;
    return c;
}

template <typename F>
void RoutineScheduler::Pass(F&& eligible) {
    ++_passDepth;
    // Routines started during the pass lie beyond this count and are first looked at in the next
    // one.
    const size_t count = _nodes.size();
    for (size_t i = 0; i < count && i < _nodes.size(); ++i) {
        RoutineNode& n = *_nodes[i];
        if (n.dead || n.running || n.wait == RoutineWait::None) continue;
        if (eligible(n)) Resume(n);
    }
    --_passDepth;
    Sweep();
}

void RoutineScheduler::RunAfterUpdate() {
    const int frame = Time::FrameCount();
    const double now = Time::_time;
    const double real = Time::_realtime;
    Pass([&](RoutineNode& n) {
        // No wait handled here ends in the frame it began: NextFrame from frame 10 ends in frame
        // 11, and even a wait of 0 seconds needs a later frame.
        if (n.waitFrame >= frame) return false;
        switch (n.wait) {
            case RoutineWait::NextFrame: return true;
            case RoutineWait::Seconds: return now >= n.wakeAt;
            case RoutineWait::SecondsRealtime: return real >= n.wakeAt;
            // An empty predicate counts as fulfilled.
            case RoutineWait::Until: return !n.until || n.until();
            default: return false;
        }
    });
}

void RoutineScheduler::RunAfterFixedStep() {
    const uint64_t pass = ++_fixedPasses;
    Pass([&](RoutineNode& n) { return n.wait == RoutineWait::FixedUpdate && n.eligiblePass <= pass; });
}

void RoutineScheduler::RunEndOfFrame() {
    const uint64_t pass = ++_endOfFramePasses;
    Pass([&](RoutineNode& n) { return n.wait == RoutineWait::EndOfFrame && n.eligiblePass <= pass; });
}

void RoutineScheduler::Clear() {
    for (auto& n : _nodes) {
        // Coroutine handles do not free their frames, so dropping the nodes alone would leak them.
        if (!n->dead && n->top) n->top.destroy();
        n->dead = true;
    }
    _nodes.clear();
}

}  // namespace zorbin
