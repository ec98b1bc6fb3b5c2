#include "game/effects/Billboard.h"

#include "engine/render/Camera.h"
#include "game/gameplay/MainGameParts.h"

namespace zorbin {

void Billboard::Awake() {
    _transform = &GetTransform();
    SetEnabled(false);
}

void Billboard::Start() {
    if (!_mainCameraTransform) {
        Camera* camera = nullptr;
        if (MainGameParts* parts = MainGameParts::Instance()) camera = parts->_mainCamera.Get();
        if (!camera) camera = Camera::Main();
        if (camera) _mainCameraTransform = &camera->GetTransform();
    }
    if (_mainCameraTransform) _mainCameraObject = &_mainCameraTransform->GetGameObject();
}

void Billboard::LateUpdate() {
    if (!_mainCameraObject.IsAlive()) return;
    _transform->SetRotation(_mainCameraTransform->Rotation());
}

}  // namespace zorbin
