#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace zorbin {

class Graphic;

// The tints of a selectable's states, times colorMultiplier, faded in over fadeDuration
// seconds of real time (menus must react while the game is paused).
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable;

// Where keyboard and pad navigation goes from a selectable.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;  // Explicit only
};

// Base of the interactive controls: pointer, selection and navigation state, shown as a tint
// of the target graphic. Interactable only when its own flag and every canvas group above
// allow it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v);
    bool IsInteractable() const { return _interactable && _groupsAllowInteraction; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& c);
    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition t) { _transition = t; }
    Navigation& GetNavigation() { return _navigation; }
    void SetNavigation(const Navigation& n) { _navigation = n; }

    SelectionState CurrentSelectionState() const { return _state; }
    // Raised on every change of state (for controls animated rather than tinted).
    Event<SelectionState> SelectionStateChangedEvent;

    // Makes this the event system's selection.
    void Select();
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();
    // The best candidate in a screen direction among the active, interactable selectables.
    Selectable* FindSelectable(glm::vec2 direction);
    static const std::vector<Selectable*>& AllSelectables();
    // The control after (or before) `from` in reading order (rows top to bottom, then left to
    // right), wrapping round; the first one when `from` is null. Null when none can be selected.
    static Selectable* NextInReadingOrder(const Selectable* from, bool backwards);

    // Set by the canvas pass from the canvas groups above.
    void SetGroupsAllowInteraction(bool allow);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

    ~Selectable() override;

protected:
    Selectable();
    void EvaluateAndTransition(bool instant);
    void DoStateTransition(SelectionState state, bool instant);
    bool IsPressed() const { return _pointerDown; }

private:
    SelectionState Evaluate() const;
    void Navigate(Selectable* target);

    bool _interactable = true;
    bool _groupsAllowInteraction = true;
    Handle<Graphic> _targetGraphic;
    ColorBlock _colors;
    Transition _transition = Transition::ColorTint;
    Navigation _navigation;
    SelectionState _state = SelectionState::Normal;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
};

}  // namespace zorbin
