/*
 * Copies the main camera's rotation in LateUpdate while the prop is visible. An assigned camera
 * transform comes first, then the one from MainGameParts, then Camera::Main.
 */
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
    // The raw transform pointer cannot tell when its camera is destroyed; this handle can, so both
    // must be set together.
    if (_mainCameraTransform) _mainCameraObject = &_mainCameraTransform->GetGameObject();
}

void Billboard::LateUpdate() {
    // One kept by a reload of its level outlives the camera it faced: it faces the new one.
    if (!_mainCameraObject.IsAlive()) {
        MainGameParts* parts = MainGameParts::Instance();
        Camera* camera = parts ? parts->_mainCamera.Get() : nullptr;
        if (!camera) camera = Camera::Main();
        // Without a camera the prop keeps its rotation and the search is repeated at the next
        // LateUpdate.
        if (!camera) return;
        _mainCameraTransform = &camera->GetTransform();
        _mainCameraObject = &camera->GetGameObject();
    }
    _transform->SetRotation(_mainCameraTransform->Rotation());
}

}  // namespace zorbin
