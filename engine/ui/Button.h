#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"

namespace zorbin {

// A press-and-release on the same button, or Submit while it is selected, raises onClick.
class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    // What a click does: onClick, if the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    Routine FinishSubmit();
};

}  // namespace zorbin
