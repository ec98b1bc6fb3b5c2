#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class GameObject;
class Text;

// The mark of an unranked attempt at the foot of the HUD: "practice", or "watching" with the
// button that switches the replay between 1x and 2x. Gone in a ranked attempt.
class PlayModeMark final : public Component {
public:
    void Start() override;
    void Update() override;

    // Authored references.
    Handle<Text> _text;
    Handle<GameObject> _speedButtonGO;
    Handle<Text> _speedText;
    Subscription _speedClick;  // the speed button's

private:
    int _shownSpeed = 0;
};

}  // namespace zorbin
