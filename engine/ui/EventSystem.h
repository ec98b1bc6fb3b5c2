#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"

namespace zorbin {

// Routes input to the interface: every touch (the mouse is one) to the top-most raycast
// target under it — down, up, click (down and up on the same object), enter and exit, and
// begin drag / drag / end drag once the finger has moved past the drag threshold — and the
// named buttons and axes to the selected object (Submit, Cancel, Move, with key repeat).
// The desktop mouse also hovers: with its left button up it enters and exits what it is
// over (a finger that is not down has no position, so touches never hover).
// Disabling it (or its object) switches all interface input off; presses in progress end
// without a click.
class EventSystem final : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    // The first enabled event system, or null.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go);
    GameObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    // Selected by the first navigation step when nothing is selected.
    void SetFirstSelectedGameObject(GameObject* go) { _firstSelected = Handle<GameObject>(go); }

    int PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }
    bool SendNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendNavigationEvents(bool v) { _sendNavigationEvents = v; }
    // Seconds before a held direction repeats, and repeats per second after that.
    float repeatDelay = 0.5f;
    float inputActionsPerSecond = 10.0f;

    // Whether a pointer (any, for -1) is over an interface raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);

    // The frame's input step (Update calls it).
    void Process();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        bool active = false;
        PointerEventData data;
        std::vector<Handle<GameObject>> hovered;  // the object under the pointer and its ancestors
    };
    Pointer* PointerFor(int id, bool create);
    void ProcessTouch(int index);
    void Press(Pointer& p);
    void Drag(Pointer& p);
    void Release(Pointer& p, bool cancelled);
    void Hover(Pointer& p, GameObject* target);
    void MouseHover();
    void EndMouseHover();
    void ProcessNavigation();
    void CancelPointers();

    Handle<GameObject> _selected;
    Handle<GameObject> _firstSelected;
    bool _selecting = false;
    int _dragThreshold = 10;
    bool _sendNavigationEvents = true;
    std::vector<Pointer> _pointers;
    Pointer _mouse;  // hover only; not one of the touches
    std::vector<Handle<GameObject>> _scratch;
    glm::vec2 _lastMove{0.0f};
    float _nextMoveTime = 0.0f;
    int _consecutiveMoves = 0;
};

}  // namespace zorbin
