#pragma once

namespace zorbin {

class Scene;

// What a developer run adds to every screen: the frame-rate label (F3) and the developer
// overlay (F2), both hidden until their key.
class DeveloperTools final {
public:
    // Debug builds always count as developer runs; release builds when asked (--dev).
    static bool Enabled(bool asked);
    static void Install(Scene& persistent);
};

}  // namespace zorbin
