/*
 * Hooks the shared mixer to the current runtime's frame end, at most once per driver, and does
 * nothing without a runtime.
 */
#include "engine/audio/AudioFrameDriver.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace zorbin {

void AudioFrameDriver::InstallService(Runtime& runtime) { runtime.Emplace<AudioFrameDriver>(); }

void AudioFrameDriver::EnsureAttached() {
    if (!Runtime::HasCurrent()) return;
    AudioFrameDriver& self = Runtime::Current().Get<AudioFrameDriver>();
    if (self._attached) return;
    self._attached = true;
    self._advance = Runtime::Current().FrameEndEvent.Add([] {
        AudioMixer& mixer = AudioMixer::Shared();
        // A device-driven mixer is not advanced here, but its stream failures are still reported
        // below.
        if (!mixer.DeviceDriven()) mixer.Advance(Time::UnscaledDeltaTime());
        mixer.ReportStreamFailures();
    });
}

}  // namespace zorbin
