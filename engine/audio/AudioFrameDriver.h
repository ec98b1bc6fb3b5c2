#pragma once

#include "engine/core/Services.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Runtime;
class AudioFrameDriver;
ZORBIN_SERVICE_SLOT(AudioFrameDriver, service_slot::kAudioFrameDriver);

// Without an audio device nothing pulls the shared mixer, so the frame loop does: at the
// end of every frame it mixes that frame's real time into nowhere. Sources attach it when
// they are created. A service of the runtime: each runtime attaches it once.
class AudioFrameDriver final {
public:
    static void EnsureAttached();
    // Part of InstallEngineServices.
    static void InstallService(Runtime& runtime);

private:
    bool _attached = false;
    Subscription _advance;
};

}  // namespace zorbin
