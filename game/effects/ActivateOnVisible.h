#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

// Keeps costly scenery (its own children, say) switched off until its renderer is on
// screen. Never list the object that carries the renderer: switched off, it sees nothing.
class ActivateOnVisible final : public Component {
public:
    void Awake() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    std::vector<Handle<GameObject>> _gameObjects;

private:
    void SetAllActive(bool active);
};

}  // namespace zorbin
