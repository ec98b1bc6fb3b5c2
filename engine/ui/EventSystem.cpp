/*
 * Turns each frame's touches, mouse and navigation input into events on interface objects. Process
 * brings the layout up to date, then runs the touches, the mouse hover and finally the navigation.
 * A touch goes through Press, then Hover and Drag on each later frame, then Release, with its
 * state kept in a Pointer between frames. Handlers run in the middle of all this and may disable
 * the system or destroy objects, so state is checked again after dispatches and objects are held
 * by handle.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace zorbin {

namespace {

std::vector<EventSystem*>& Systems() { return UISystem::Get().EventSystems(); }

bool Contains(const std::vector<Handle<GameObject>>& v, const GameObject* go) {
    for (const auto& h : v)
        if (h.Get() == go) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem() {
    // Interface input is handled before the game's own per-frame code sees the frame.
    SetExecutionOrder(-1000);
    _pointers.reserve(10);
    _scratch.reserve(32);
    _mouse.hovered.reserve(16);
}

EventSystem::~EventSystem() { std::erase(Systems(), this); }

// The system enabled first is the current one, and Process does nothing in the others. Disabling
// it hands over to the next in the list.
EventSystem* EventSystem::Current() {
    auto& s = Systems();
    return s.empty() ? nullptr : s.front();
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    // Pointers are released before the system leaves the list, so pressed and hovered objects get
    // their up and exit events.
    CancelPointers();
    std::erase(Systems(), this);
}

// Null clears the selection. The new selection is stored before either event goes out, so a
// deselect handler already sees it; a request made inside those handlers is dropped.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (_selecting) return;  // a select or deselect handler selecting again
    if (_selected.Get() == go) return;
    _selecting = true;
    BaseEventData e;
    e.eventSystem = this;
    GameObject* old = _selected.Get();
    _selected = Handle<GameObject>(go);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(e); });
    _selecting = false;
}

// A negative id asks about any active pointer in the list.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& p : _pointers)
        if (p.active && (pointerId < 0 || p.data.pointerId == pointerId) && p.data.pointerEnter.IsAlive()) return true;
    return false;
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
    UISystem::Get().RaycastAll(screen, out);
}

// A finger keeps its slot from press to release. Freed slots are reused before the list grows, and
// clearing the hover list keeps its memory.
EventSystem::Pointer* EventSystem::PointerFor(int id, bool create) {
    for (auto& p : _pointers)
        if (p.active && p.data.pointerId == id) return &p;
    if (!create) return nullptr;
    for (auto& p : _pointers)
        if (!p.active) {
            p.active = true;
            p.data = PointerEventData{};
            p.data.pointerId = id;
            p.hovered.clear();
            return &p;
        }
    _pointers.emplace_back();
    _pointers.back().active = true;
    _pointers.back().data.pointerId = id;
    _pointers.back().hovered.reserve(16);
    return &_pointers.back();
}

void EventSystem::Update() { Process(); }

void EventSystem::Process() {
    if (!IsActiveAndEnabled() || Current() != this) return;
    // Raycasts below must hit the rectangles of the current layout.
    UISystem::Get().UpdateLayout();
    // A selection that went away is no selection.
    if (GameObject* sel = _selected.Get(); sel && !sel->ActiveInHierarchy()) _selected.Reset();
    // A held left button is a touch with enters and exits of its own. The hover exits before
    // that press enters and enters again after its release has exited, so the flags that
    // selectables keep end up right.
    const bool hovering = Input::MousePresent() && !Input::GetMouseButton(0);
    if (!hovering) EndMouseHover();
    const int count = Input::TouchCount();
    for (int i = 0; i < count && IsActiveAndEnabled(); ++i) ProcessTouch(i);
    if (hovering && IsActiveAndEnabled()) MouseHover();
    if (IsActiveAndEnabled()) ProcessNavigation();
}

void EventSystem::MouseHover() {
    Pointer& p = _mouse;
    if (!p.active) {
        p.active = true;
        p.data = PointerEventData{};
        p.data.pointerId = -1;
        // Starting from the present position makes the first delta zero instead of a jump from the
        // origin.
        p.data.position = Input::MousePosition();
        p.hovered.clear();
    }
    PointerEventData& d = p.data;
    d.eventSystem = this;
    d.delta = Input::MousePosition() - d.position;
    d.position = Input::MousePosition();
    RaycastResult hit;
    UISystem::Get().Raycast(d.position, hit);
    d.pointerCurrentRaycast = hit;
    Hover(p, hit.gameObject.Get());
}

void EventSystem::EndMouseHover() {
    if (!_mouse.active) return;
    _mouse.active = false;  // first: an exit handler may switch the event system off
    Hover(_mouse, nullptr);
}

void EventSystem::ProcessTouch(int index) {
    const Touch t = Input::GetTouch(index);
    const bool began = t.phase == TouchPhase::Began;
    // Only a Began touch may create a pointer.
    Pointer* p = PointerFor(t.fingerId, began);
    if (!p) return;  // a finger that went down while the interface was off
    PointerEventData& d = p->data;
    d.eventSystem = this;
    d.delta = began ? glm::vec2(0.0f) : t.position - d.position;
    d.position = t.position;
    RaycastResult hit;
    UISystem::Get().Raycast(t.position, hit);
    d.pointerCurrentRaycast = hit;
    if (began) Press(*p);
    if (!p->active) return;  // a handler switched the interface off
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        Release(*p, t.phase == TouchPhase::Canceled);
        return;
    }
    Hover(*p, d.pointerCurrentRaycast.gameObject.Get());
    Drag(*p);
}

// Compares the target's chain of ancestors with the previous one. Moving between two buttons in
// one panel exits the first and enters the second, while the panel gets neither event.
void EventSystem::Hover(Pointer& p, GameObject* target) {
    // A destroyed object also reads as null here, so a null target returns early only if no
    // ancestors are left waiting for their exit.
    if (p.data.pointerEnter.Get() == target && (target || p.hovered.empty())) return;
    _scratch.clear();
    for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent())
        _scratch.emplace_back(&t->GetGameObject());
    // Exit what the pointer left, deepest first; enter what it reached, outermost first.
    for (auto& h : p.hovered)
        if (GameObject* go = h.Get(); go && !Contains(_scratch, go))
            ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(p.data); });
    for (size_t i = _scratch.size(); i-- > 0;)
        if (GameObject* go = _scratch[i].Get(); go && !Contains(p.hovered, go))
            ExecuteEvents::Execute<IPointerEnterHandler>(go,
                                                         [&](IPointerEnterHandler& x) { x.OnPointerEnter(p.data); });
    p.hovered.swap(_scratch);
    p.data.pointerEnter = Handle<GameObject>(target);
}

// The old selection is dropped before the down event goes out, so a down handler can select its
// own object.
void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.clickTime = Time::UnscaledTime();
    d.clickCount = 1;
    // Pressing anything but the selection (or nothing) drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != _selected.Get()) SetSelectedGameObject(nullptr);
    Hover(p, over);
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler in the hierarchy, the click handler becomes the pressed object, so a
    // control that only handles clicks still gets them.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    d.pointerPress = Handle<GameObject>(pressed);
    d.rawPointerPress = Handle<GameObject>(over);
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    d.pointerDrag = Handle<GameObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        // Lengths are compared squared: with a threshold of 10, a move of (6, 8) gives 100 against
        // 100 and starts the drag.
        const glm::vec2 moved = d.position - d.pressPosition;
        const float threshold = static_cast<float>(_dragThreshold);
        if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        // Even without a threshold, a finger that has not moved starts no drag.
        if (!d.useDragThreshold && d.delta == glm::vec2(0.0f) && moved == glm::vec2(0.0f)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A drag takes the press away from a different object: no click for it.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // The handle is read again because the handlers above may have destroyed the object or
    // released the pointer.
    if (d.delta != glm::vec2(0.0f) && d.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Events go out in the order up, click, end drag, exits. Cancelling suppresses the click and the
// last drag step but still sends the rest.
void EventSystem::Release(Pointer& p, bool cancelled) {
    PointerEventData& d = p.data;
    // Movement in the frame of the lift still counts, and may even start a drag that then cancels
    // the click.
    if (d.delta != glm::vec2(0.0f) && !cancelled) Drag(p);
    // Taken out first: a handler may switch the event system off, which releases again.
    GameObject* press = d.pointerPress.Get();
    const bool eligible = d.eligibleForClick && !cancelled;
    GameObject* drag = d.dragging ? d.pointerDrag.Get() : nullptr;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    d.eligibleForClick = false;
    d.dragging = false;
    p.active = false;
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the object found under the pointer now to be the one that was pressed, so
    // sliding off a button before lifting gives none.
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject.Get());
    if (eligible && press && press == clickHandler)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (drag) ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    Hover(p, nullptr);  // a lifted finger is over nothing
}

void EventSystem::CancelPointers() {
    for (auto& p : _pointers)
        if (p.active) Release(p, true);
    EndMouseHover();
}

void EventSystem::ProcessNavigation() {
    if (!_sendNavigationEvents) return;
    GameObject* selected = _selected.Get();
    BaseEventData base;
    base.eventSystem = this;
    if (Input::GetButtonDown("Submit") && selected)
        ExecuteEvents::Execute<ISubmitHandler>(selected, [&](ISubmitHandler& h) { h.OnSubmit(base); });
    // Read again, since a submit handler may have moved or cleared the selection.
    selected = _selected.Get();
    if (Input::GetButtonDown("Cancel") && selected)
        ExecuteEvents::Execute<ICancelHandler>(selected, [&](ICancelHandler& h) { h.OnCancel(base); });

    // Tab walks the controls in reading order, as on any desktop screen.
    if (Input::GetKeyDown(KeyCode::Tab)) {
        const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        const Selectable* from = _selected.Get() ? _selected.Get()->GetComponent<Selectable>() : nullptr;
        if (Selectable* next = Selectable::NextInReadingOrder(from, back)) SetSelectedGameObject(&next->GetGameObject());
        return;
    }

    const glm::vec2 move(Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical"));
    constexpr float kDeadZone = 0.6f;  // a stick must be pushed clearly to step
    if (std::fabs(move.x) < kDeadZone && std::fabs(move.y) < kDeadZone) {
        _consecutiveMoves = 0;
        // A zero last move makes the next push count as a new direction, so it steps at once.
        _lastMove = glm::vec2(0.0f);
        return;
    }
    const float now = Time::UnscaledTime();
    // Directions within 90 degrees count as one held push: (1, 0) then (0.8, 0.6) gives 0.8 and
    // waits, while (-1, 0) gives -1 and steps immediately.
    const bool similar = glm::dot(move, _lastMove) > 0.0f;
    if (similar && now < _nextMoveTime) return;
    AxisEventData e;
    e.eventSystem = this;
    e.moveVector = move;
    // The larger axis decides; a tie goes to the vertical one.
    if (std::fabs(move.x) > std::fabs(move.y))
        e.moveDir = move.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else
        e.moveDir = move.y > 0 ? MoveDirection::Up : MoveDirection::Down;
    if (!similar) _consecutiveMoves = 0;
    // With a repeatDelay of 0.5 and 10 actions per second, a held push steps at about 0, 0.5, 0.6
    // and 0.7 seconds. The floor of 0.01 avoids a division by zero.
    _nextMoveTime = now + (_consecutiveMoves == 0 ? repeatDelay : 1.0f / std::max(inputActionsPerSecond, 0.01f));
    ++_consecutiveMoves;
    _lastMove = move;
    if (!_selected.Get()) {
        // The first step with nothing selected only selects the screen's first control.
        if (GameObject* first = _firstSelected.Get(); first && first->ActiveInHierarchy()) SetSelectedGameObject(first);
        return;
    }
    ExecuteEvents::Execute<IMoveHandler>(_selected.Get(), [&](IMoveHandler& h) { h.OnMove(e); });
}

}  // namespace zorbin
