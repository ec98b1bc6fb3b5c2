/*
 * Declares the scheduler and the record it keeps for each started routine. The runtime calls the
 * three Run methods at their points of the frame; between them a node holds the condition set by
 * Suspend, and the matching pass hands it to Resume once that is met.
 */
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// One started routine chain: the outermost coroutine frame (owned) and the innermost
// suspended point to resume.
struct RoutineNode {
    uint64_t id = 0;
    // Only compared, to find a component's routines; not owned.
    Component* owner = nullptr;
    std::string name;
    std::coroutine_handle<> top;
    // Differs from top while an awaited inner routine is the one waiting.
    std::coroutine_handle<> resumePoint;
    // None while the routine runs, which makes a pass skip it.
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;
    int waitFrame = 0;
    // Number of the first fixed-step or end-of-frame pass that may resume it.
    uint64_t eligiblePass = 0;
    std::function<bool()> until;
    bool running = false;
    bool done = false;
    // Set when the routine is stopped while running; carried out after it suspends.
    bool stopRequested = false;
    bool dead = false;
};

// Runs routines at their points of the frame. Owned by the runtime.
class RoutineScheduler final {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, std::string_view name, Routine routine);
    void Stop(uint64_t id);
    void StopByName(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    size_t Count() const;

    // Frame points.
    void RunAfterUpdate();
    void RunAfterFixedStep();
    void RunEndOfFrame();
    void Clear();

    static RoutineNode* Current();
    void Suspend(RoutineNode& node, std::coroutine_handle<> h, RoutineWait wait, double seconds,
                 std::function<bool()> until);

private:
    void Resume(RoutineNode& node);
    void Kill(RoutineNode& node);
    void Sweep();
    template <typename F>
    void Pass(F&& eligible);

    // Held by pointer, so a node's address survives growth of the vector.
    std::vector<std::unique_ptr<RoutineNode>> _nodes;
    uint64_t _nextId = 1;
    uint64_t _fixedPasses = 0;
    uint64_t _endOfFramePasses = 0;
    int _passDepth = 0;
    bool _needsSweep = false;
};

}  // namespace zorbin
