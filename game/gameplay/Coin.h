#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class GameObject;

// A coin: counted once when anything enters it, then removed 1.5 s later.
class Coin final : public Component {
public:
    static constexpr float kRemoveDelay = 1.5f;

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    bool PickedUp() const { return _pickedUp; }

    Event<> CoinWasPickedUpEvent;

    // The coin's look; hidden when picked up (the pick-up animation takes its place).
    Handle<GameObject> _modelTransform;
    Color _color{1.0f, 1.0f, 1.0f, 0.5882353f};

private:
    bool _pickedUp = false;
};

}  // namespace zorbin
