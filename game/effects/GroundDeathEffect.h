#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class GroundHitDebrisManager;
class ParticleSystem;

// The burst where the zorbin dies: smoke, a displacement ring along the normal and a large
// debris spray. PresentedEvent lets other presentations hang off the same moment.
class GroundDeathEffect final : public Component {
public:
    static constexpr float kDebrisHitVelocity = 7.0f;

    void Present(ZorbinColor playerColor, glm::vec3 pos, glm::vec3 normal, glm::vec2 velocity);

    int PresentCount() const { return _presentCount; }

    Event<ZorbinColor, glm::vec3, glm::vec3, glm::vec2> PresentedEvent;

    Handle<GroundHitDebrisManager> _groundHitDebrisManager;
    Handle<ParticleSystem> _displacementPS;
    Handle<ParticleSystem> _smokePS;

private:
    int _presentCount = 0;
};

}  // namespace zorbin
