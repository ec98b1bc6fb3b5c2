#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

// The burst where the zorbin dies. The particles and debris hang off PresentedEvent, so the
// burst stays where the death happened whatever draws it.
class GroundDeathEffect final : public Component {
public:
    void Present(ZorbinColor playerColor, glm::vec3 pos, glm::vec3 normal, glm::vec2 velocity);

    int PresentCount() const { return _presentCount; }

    Event<ZorbinColor, glm::vec3, glm::vec3, glm::vec2> PresentedEvent;

private:
    int _presentCount = 0;
};

}  // namespace zorbin
