#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// Gives a pooled object back as soon as no camera sees it any more. Without a target it
// returns its own object.
class RecycleOnInvisible final : public Component {
public:
    void OnBecameInvisible() override;

    Handle<GameObject> _gameObject;
};

}  // namespace zorbin
