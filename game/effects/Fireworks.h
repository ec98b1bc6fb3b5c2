#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Image;
class RectTransform;

// Bursts of sparks over an interface area, for a new best time. The sparks are the images
// placed under this object (a fixed pool, so a running display allocates nothing); each burst
// takes the next `_sparksPerBurst` of them. Runs on game time while the object is active and
// starts afresh each time it is activated, with the same sequence every time.
class Fireworks final : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Authored tuning.
    int _sparksPerBurst = 24;
    float _burstInterval = 0.42f;   // s between bursts
    float _sparkLifetime = 1.3f;    // s
    float _burstSpeed = 330.0f;     // canvas units per second
    float _gravity = 260.0f;        // canvas units per second squared
    float _sparkSize = 18.0f;
    glm::vec2 _area{900.0f, 360.0f};  // where bursts centre, around this object's pivot
    float _clearHalfWidth = 250.0f;   // no burst centres this close to the middle
    std::uint32_t _seed = 0x5eed1234u;

    int Bursts() const { return _bursts; }

private:
    struct Spark {
        Handle<Image> image;
        Handle<RectTransform> rect;
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.0f;
        bool alive = false;
    };

    float Next01();
    void Burst();

    std::vector<Spark> _sparks;
    std::uint32_t _state = 0;
    float _untilBurst = 0.0f;
    int _next = 0;
    int _bursts = 0;
};

}  // namespace zorbin
