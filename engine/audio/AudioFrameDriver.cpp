#include "engine/audio/AudioFrameDriver.h"

#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace zorbin {

void AudioFrameDriver::EnsureAttached() {
    static uint64_t attachedGeneration = 0;
    if (!Runtime::HasCurrent() || attachedGeneration == Runtime::Generation()) return;
    attachedGeneration = Runtime::Generation();
    // One subscription for the runtime of the moment; the runtime's end detaches it.
    static Subscription advance;
    advance = Runtime::Current().FrameEndEvent.Add([] {
        AudioMixer& mixer = AudioMixer::Shared();
        if (!mixer.DeviceDriven()) mixer.Advance(Time::UnscaledDeltaTime());
    });
}

}  // namespace zorbin
