#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;
class Text;

// The number of zorbins the player owns, with a small animation when it changes; pressing
// it raises ButtonPressedEvent (the selection screens answer with an alert).
class ZorbinCountController final : public Component {
public:
    static constexpr const char* kShowCountChangeTrigger = "ShowCountChange";

    void Awake() override;

    int Count() const { return _count; }
    void SetCount(int count);
    void ShowCountChange();
    // Bound to the widget's button.
    void ButtonPressed();

    Event<> ButtonPressedEvent;

    // Authored references.
    Handle<Animator> _animator;
    Handle<Text> _countText;
    Subscription _buttonClick;  // the button that raises ButtonPressedEvent

private:
    int _count = 0;
};

}  // namespace zorbin
