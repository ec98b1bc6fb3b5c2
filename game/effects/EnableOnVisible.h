#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

// Runs the listed components only while its renderer is on screen, and tells followers
// (a spring's rings) so they can do the same.
class EnableOnVisible final : public Component {
public:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    std::vector<Handle<Component>> _components;
    Event<bool> VisibilityChangedEvent;

private:
    void SetAllEnabled(bool enabled);
};

}  // namespace zorbin
