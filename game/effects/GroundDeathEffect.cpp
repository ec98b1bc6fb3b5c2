#include "game/effects/GroundDeathEffect.h"

namespace zorbin {

void GroundDeathEffect::Present(ZorbinColor playerColor, glm::vec3 pos, glm::vec3 normal, glm::vec2 velocity) {
    ++_presentCount;
    PresentedEvent.Invoke(playerColor, pos, normal, velocity);
}

}  // namespace zorbin
