#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Camera;
class Transform;

// Frames the zorbin for icons: the camera orbits the target at a distance, and the game time
// can be slowed or stepped while the pose is chosen.
class IconCreator final : public Component {
public:
    static constexpr float kStepTimeScale = 0.05f;
    static constexpr float kPlayTimeScale = 0.5f;

    void Update() override;

    // The tool panel's "Time step forward" button, while held.
    void SetTimeStepForwardHeld(bool held) { _timeStepForwardHeld = held; }
    // The tool panel's "Play" button.
    void PlayButtonPressed() { _timeScale = kPlayTimeScale; }

    Camera* _camera = nullptr;
    Transform* _target = nullptr;
    float _radius = 0.3f;
    float _fi = 3.14159265f;
    float _zCameraOffset = 0.0f;
    glm::vec3 _targetOffset{0.0f};
    float _timeScale = 0.5f;

private:
    bool _timeStepForwardHeld = false;
};

}  // namespace zorbin
