#pragma once

namespace zorbin {

// Without an audio device nothing pulls the shared mixer, so the frame loop does: at the
// end of every frame it mixes that frame's real time into nowhere. Sources attach it when
// they are created; it follows each new runtime.
class AudioFrameDriver final {
public:
    static void EnsureAttached();
};

}  // namespace zorbin
