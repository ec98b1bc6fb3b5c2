#pragma once

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"

namespace zorbin {

// No window, no GPU, no sound device: a manual clock. Its runtime gets the engine's services
// (InstallEngineServices) as it is made. Tests, tools and CI run the real
// frame loop through it. Engine modules that need a per-frame feed (scripted input, the
// audio mixer pulled on the manual clock) subscribe to FrameBeginEvent/FrameEndEvent.
class HeadlessBackend final {
public:
    HeadlessBackend();
    ~HeadlessBackend();

    Runtime& GetRuntime() { return *_runtime; }

    // Runs one frame that took `frameDelta` seconds of real time.
    void Step(float frameDelta);
    void RunFrames(int count, float frameDelta);
    // Steps until the predicate holds or `maxFrames` ran; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames, float frameDelta);

    int FramesRun() const { return _frames; }

private:
    std::unique_ptr<Runtime> _runtime;
    int _frames = 0;
};

}  // namespace zorbin
