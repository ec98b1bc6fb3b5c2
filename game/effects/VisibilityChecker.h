#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zorbin {

// Passes its renderer's visibility on as events, for objects whose logic lives elsewhere
// (a pooled piece, a parent that wants to know when its mesh is on screen).
class VisibilityChecker final : public Component {
public:
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    Event<> BecameVisibleEvent;
    Event<> BecameInvisibleEvent;
};

}  // namespace zorbin
