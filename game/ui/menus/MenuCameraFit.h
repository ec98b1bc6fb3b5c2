#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class Camera;

// Keeps a scene in view on every screen shape: the vertical field of view of a landscape
// screen, widened where a narrow (portrait) screen would cut the sides. Menus keep a square's
// width; a level keeps enough of the road ahead to be played upright.
class MenuCameraFit final : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    float _verticalFOV = 40.0f;  // degrees, on screens at least as wide as tall
    float _referenceAspect = 1.0f;  // the width a square screen shows is kept on narrower ones

private:
    void Apply();

    Camera* _camera = nullptr;
    float _appliedAspect = 0.0f;
};

}  // namespace zorbin
