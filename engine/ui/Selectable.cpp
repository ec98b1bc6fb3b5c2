/*
 * Turns pointer, press and selection flags into one visual state for a control, and finds the
 * control that directional or sequential navigation moves to. Event handlers and most setters
 * record a change and call EvaluateAndTransition, which derives the state and passes it to
 * DoStateTransition for the tint and the change event. Enabled controls sit in a list held by
 * UISystem, which both navigation searches scan. The selection itself belongs to the EventSystem:
 * Select asks it for the change, and _hasSelection follows through OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"
#include "engine/ui/UISystem.h"

namespace zorbin {

namespace {
std::vector<Selectable*>& Registry() { return UISystem::Get().Selectables(); }
}  // namespace

Selectable::Selectable() { UIRoles::Add(this, kUIRoleSelectable); }
Selectable::~Selectable() {
    UIRoles::Remove(this);
    // OnDisable erases the entry too. Erasing one that is already gone does nothing, so both may
    // run, and the list keeps no pointer to a destroyed control.
    std::erase(Registry(), this);
}

const std::vector<Selectable*>& Selectable::AllSelectables() { return Registry(); }

void Selectable::SetInteractable(bool v) {
    if (_interactable == v) return;
    _interactable = v;
    // _interactable is already false here, so a transition triggered by giving up the selection
    // evaluates to Disabled rather than flashing another state.
    if (!v) {
        EventSystem* es = EventSystem::Current();
        if (es && es->CurrentSelectedGameObject() == &GetGameObject()) es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition(false);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _targetGraphic = Handle<Graphic>(g);
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    _colors = c;
    EvaluateAndTransition(true);
}

// Leaves the event system's selection alone, unlike SetInteractable. A control that still has its
// selection when the groups allow input again therefore goes from Disabled back to Selected.
void Selectable::SetGroupsAllowInteraction(bool allow) {
    if (_groupsAllowInteraction == allow) return;
    _groupsAllowInteraction = allow;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins over the one on the same object. If neither exists the
    // handle stays empty, and DoStateTransition skips the tint but still tracks the state.
    if (!_targetGraphic) _targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    Registry().push_back(this);
    // OnDisable cleared the flag, and the object may have been selected meanwhile, so it is read
    // back from the event system before the first evaluation.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &GetGameObject())
        _hasSelection = true;
    EvaluateAndTransition(true);
}

// Clears the input flags so that enabling again doesn't bring back an old press or hover. Normal
// is set directly, because EvaluateAndTransition ignores inactive controls and Evaluate would give
// Disabled for one that is not interactable.
void Selectable::OnDisable() {
    std::erase(Registry(), this);
    _pointerDown = false;
    _pointerInside = false;
    _hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

// The order of the tests is the priority. A control that is pressed, selected and hovered shows
// Pressed; after release it shows Selected, and Highlighted only once the selection has moved on.
SelectionState Selectable::Evaluate() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Flags may still change while the control is inactive; OnEnable evaluates afresh, so nothing
    // needs to be shown here.
    if (!IsActiveAndEnabled()) return;
    DoStateTransition(Evaluate(), instant);
}

// The tint is applied even when the state is unchanged, since new colours or a new graphic need
// it. The event fires only on a real change, and after _state is stored, so listeners read the new
// state.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const bool changed = state != _state;
    _state = state;
    if (_transition == Transition::ColorTint) {
        if (Graphic* g = _targetGraphic.Get()) {
            Color c = _colors.normalColor;
            switch (state) {
                case SelectionState::Normal: c = _colors.normalColor; break;
                case SelectionState::Highlighted: c = _colors.highlightedColor; break;
                case SelectionState::Pressed: c = _colors.pressedColor; break;
                case SelectionState::Selected: c = _colors.selectedColor; break;
                case SelectionState::Disabled: c = _colors.disabledColor; break;
            }
            g->CrossFadeColor(c * _colors.colorMultiplier, instant ? 0.0f : _colors.fadeDuration, true, true);
        }
    }
    if (changed) SelectionStateChangedEvent.Invoke(state);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    // Mode None lets a control be pressed without taking the selection. The press is recorded even
    // when interaction is blocked, as Evaluate tests Disabled first.
    if (IsInteractable() && _navigation.mode != Navigation::Mode::None) Select();
    _pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransition(false);
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) {
    // A zero vector has no direction, and normalising it would divide by zero.
    if (glm::dot(direction, direction) < 1e-12f) return nullptr;
    direction = glm::normalize(direction);
    const glm::vec2 from = RectTransform::Find(GetGameObject())
                               ? RectTransform::Find(GetGameObject())->ScreenRect().Center()
                               : glm::vec2(GetTransform().Position());
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : Registry()) {
        if (s == this || !s->IsActiveAndEnabled() || !s->IsInteractable() ||
            s->_navigation.mode == Navigation::Mode::None)
            continue;
        auto* rt = RectTransform::Find(s->GetGameObject());
        const glm::vec2 to = rt ? rt->ScreenRect().Center() : glm::vec2(s->GetTransform().Position());
        const glm::vec2 v = to - from;
        const float along = glm::dot(direction, v);
        // Drops controls behind or exactly level with the start. It also drops one with the same
        // centre, which keeps the division below from being 0 / 0.
        if (along <= 0.0f) continue;
        // Near and straight ahead wins: the projection over the squared distance.
        const float score = along / glm::dot(v, v);
        // A control 100 units straight ahead scores 100 / 10000 = 0.01; one 100 ahead and 100
        // aside scores 100 / 20000 = 0.005. On a tie the one earlier in the registry stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

// One pass over the unsorted registry finds both ends of the order and the nearest neighbour of
// `from`, so no sorted copy is needed.
Selectable* Selectable::NextInReadingOrder(const Selectable* from, bool backwards) {
    auto centre = [](const Selectable* s) {
        auto* rt = RectTransform::Find(s->GetGameObject());
        return rt ? rt->ScreenRect().Center() : glm::vec2(s->GetTransform().Position());
    };
    // Rows within a few pixels count as one, so a row of buttons reads left to right.
    auto before = [&](const Selectable* a, const Selectable* b) {
        const glm::vec2 pa = centre(a), pb = centre(b);
        // Larger y is higher on the screen and is read first. Centres at y 300 and 297 count as
        // one row and compare by x; 300 and 295 are separate rows.
        if (std::fabs(pa.y - pb.y) > 4.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    };
    Selectable* first = nullptr;
    Selectable* last = nullptr;
    Selectable* next = nullptr;
    for (Selectable* s : Registry()) {
        if (s == from || !s->IsActiveAndEnabled() || !s->IsInteractable() || s->_navigation.mode == Navigation::Mode::None)
            continue;
        if (!first || before(s, first)) first = s;
        if (!last || before(last, s)) last = s;
        // Without a start only the two ends matter, and before() would dereference null.
        if (!from) continue;
        // Going forwards keeps the earliest control after `from`; going backwards keeps the latest
        // one before it.
        if (!backwards && before(from, s) && (!next || before(s, next))) next = s;
        if (backwards && before(s, from) && (!next || before(next, s))) next = s;
    }
    // With nothing further on, the search wraps to the opposite end. `from` itself was skipped, so
    // a lone control gets null.
    if (next) return next;
    return backwards ? last : first;
}

Selectable* Selectable::FindSelectableOnLeft() {
    // The four finders share this scheme: Explicit returns its link as it is, even when empty,
    // with no search as a fallback. Horizontal answers left and right, Vertical up and down,
    // Automatic all four, and None nothing.
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnLeft.Get();
    if (_navigation.mode == Navigation::Mode::Horizontal || _navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({-1.0f, 0.0f});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() {
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnRight.Get();
    if (_navigation.mode == Navigation::Mode::Horizontal || _navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({1.0f, 0.0f});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnUp() {
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnUp.Get();
    if (_navigation.mode == Navigation::Mode::Vertical || _navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({0.0f, 1.0f});
    return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() {
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnDown.Get();
    if (_navigation.mode == Navigation::Mode::Vertical || _navigation.mode == Navigation::Mode::Automatic)
        return FindSelectable({0.0f, -1.0f});
    return nullptr;
}

void Selectable::Navigate(Selectable* target) {
    // Explicit links have not passed the filter in FindSelectable, so the target may be inactive.
    // A null or inactive target leaves the selection where it is.
    if (target && target->IsActiveAndEnabled()) target->Select();
}

void Selectable::OnMove(AxisEventData& e) {
    switch (e.moveDir) {
        case MoveDirection::Left: Navigate(FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

}  // namespace zorbin
