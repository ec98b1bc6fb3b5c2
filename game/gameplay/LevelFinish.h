#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace zorbin {

class Rigidbody2D;

// The finish line: a trigger area raising its event whenever the player enters it. A trigger
// only sees where a body is after each physics step, so a zorbin fast enough to pass the whole
// line between two steps (a long skate) is caught by the path it took instead.
class LevelFinish final : public Component {
public:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    Event<> PlayerDidEnterFinishEvent;

    uint32_t _playerLayerMask = ~0u;
    glm::vec2 _size{0.5f, 6.0f};  // the trigger's box, centred on the object
    float _playerRadius = 0.25f;

private:
    Rigidbody2D* _player = nullptr;
    std::optional<glm::vec2> _last;
};

}  // namespace zorbin
