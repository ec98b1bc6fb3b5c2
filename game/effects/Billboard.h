#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace zorbin {

class Transform;

// Keeps a flat prop square to the main camera, only while on screen. It takes the camera's
// orientation rather than pointing at the camera's position, so a row of them stays one
// flat layer across the screen instead of fanning out towards the edges.
class Billboard final : public Component {
public:
    // After the camera's own followers have placed it.
    static constexpr int kExecutionOrder = 100;

    Billboard() { SetExecutionOrder(kExecutionOrder); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

    Transform* _mainCameraTransform = nullptr;

private:
    Handle<GameObject> _mainCameraObject;  // tells whether _mainCameraTransform is still there
    Transform* _transform = nullptr;
};

}  // namespace zorbin
