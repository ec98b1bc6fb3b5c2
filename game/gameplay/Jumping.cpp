/*
 * Sets the height from a sine of level time: 0.4 units either side of the start, one cycle in
 * about 3.14 s.
 */
#include "game/gameplay/Jumping.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zorbin {

void Jumping::Start() { _startPos = GetTransform().Position(); }

void Jumping::Update() {
    glm::vec3 p = GetTransform().Position();
    p.y = _startPos.y + 0.4f * std::sin(2.0f * Time::TimeSinceLevelLoad());
    GetTransform().SetPosition(p);
}

}  // namespace zorbin
