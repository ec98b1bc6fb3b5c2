#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

class Graphic;
class EventSystem;

enum class MoveDirection { Left, Up, Right, Down, None };

// The top-most interface element under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Graphic* graphic = nullptr;
    glm::vec2 screenPosition{0.0f};
    int depth = 0;  // draw index: higher is in front
    bool IsValid() const { return gameObject.IsAlive(); }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

// One finger (or the mouse) as the event system tracks it from press to release.
struct PointerEventData : BaseEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};        // pixels from the bottom left
    glm::vec2 delta{0.0f};           // since the last frame
    glm::vec2 pressPosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    float clickTime = 0.0f;          // unscaled time of the press
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;    // a handler may turn the threshold off when a drag may start
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;  // the deepest object the pointer is over
    Handle<GameObject> pointerPress;  // received the down; receives up and click
    Handle<GameObject> rawPointerPress;
    Handle<GameObject> pointerDrag;   // receives the drag events
};

// A navigation step from the keys, the d-pad or a stick.
struct AxisEventData : BaseEventData {
    glm::vec2 moveVector{0.0f};
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace zorbin
