#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameObject;

// A crystal: counted once when anything enters it; removed when its pick-up animation ends.
class Crystal final : public Component {
public:
    // Without an animation the crystal goes after this long.
    static constexpr float kRemoveDelay = 1.0f;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void PickUpAnimationDidFinish();
    bool PickedUp() const { return _pickedUp; }

    Event<> CrystalWasPickedUpEvent;

    Handle<GameObject> _model;

private:
    bool _pickedUp = false;
};

}  // namespace zorbin
