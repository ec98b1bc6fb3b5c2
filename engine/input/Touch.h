#pragma once

#include <glm/glm.hpp>

namespace zorbin {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the held mouse) in this frame. Positions are pixels with the origin at the
// bottom left of the screen.
struct Touch {
    int fingerId = 0;           // small and reused: the lowest id not held by another touch
    glm::vec2 position{0.0f};
    glm::vec2 rawPosition{0.0f};    // where the touch began
    glm::vec2 deltaPosition{0.0f};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace zorbin
