#pragma once

namespace zorbin {

class SdlBackend;

// Translates the window's SDL events into the engine's input state: fingers, the mouse (its
// left button is the desktop's touch), the keyboard and game controllers. Install once,
// after the backend is created and before it runs.
class SdlInput final {
public:
    static void Install(SdlBackend& backend);
};

}  // namespace zorbin
