#pragma once

namespace zorbin {

// The game's own shaders, registered once:
//   "Zorbin/Water"       mirror surface: "_MainTex" (the reflection, sampled in screen
//                         space), "_TintColor", gentle waves, fog
//   "Zorbin/Sky"         the sky picture on a far backdrop ("_MainTex"), no lighting
//   "Zorbin/MainEffect"  the full-screen pass: "_ScreenTex" with the focus globals
//                         "_FocusOffset", "_FocusDepth", "_FocusFalloff"
class GameShaders final {
public:
    static void EnsureRegistered();
};

}  // namespace zorbin
