#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Rigidbody2D;

// Puts a body to sleep when no camera sees its object.
class SleepRigidbody2DWhenInvisible final : public Component {
public:
    void OnBecameInvisible() override;

    Handle<Rigidbody2D> _rigidbody2D;
};

}  // namespace zorbin
