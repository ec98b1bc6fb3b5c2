#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace zorbin {

class Graphic;

// An on/off switch: a click or Submit flips it; its mark graphic fades in when on.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Changes the state and the mark without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    Event<bool> onValueChanged;

    Graphic* MarkGraphic() const { return _graphic.Get(); }
    void SetMarkGraphic(Graphic* g);
    ToggleTransition toggleTransition = ToggleTransition::Fade;

    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);

    bool _isOn = true;
    Handle<Graphic> _graphic;
};

}  // namespace zorbin
