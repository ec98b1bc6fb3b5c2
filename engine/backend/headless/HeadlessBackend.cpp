/*
 * Drives a Runtime by hand with caller-supplied time steps; both loops go through Step, so the
 * frame count includes their frames.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/services/EngineServices.h"

namespace zorbin {

HeadlessBackend::HeadlessBackend() : _runtime(std::make_unique<Runtime>()) { InstallEngineServices(*_runtime); }

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Step(float frameDelta) {
    _runtime->Frame(frameDelta);
    ++_frames;
}

void HeadlessBackend::RunFrames(int count, float frameDelta) {
    for (int i = 0; i < count; ++i) Step(frameDelta);
}

bool HeadlessBackend::RunUntil(const std::function<bool()>& predicate, int maxFrames, float frameDelta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(frameDelta);
    }
    // The last step may have made it true; with `maxFrames` 0 this is the only check.
    return predicate();
}

}  // namespace zorbin
