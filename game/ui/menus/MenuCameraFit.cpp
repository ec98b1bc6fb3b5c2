#include "game/ui/menus/MenuCameraFit.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace zorbin {

void MenuCameraFit::Awake() {
    _camera = GetGameObject().GetComponent<Camera>();
    Apply();
}

// Fields set after the component was added count from the first frame.
void MenuCameraFit::Start() { Apply(); }

void MenuCameraFit::Update() {
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    if (aspect != _appliedAspect) Apply();
}

void MenuCameraFit::Apply() {
    _appliedAspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    if (!_camera) return;
    // The width the reference screen shows, kept on narrower ones.
    const float halfWidth = std::tan(glm::radians(_verticalFOV) * 0.5f) * _referenceAspect;
    const float vertical = glm::degrees(2.0f * std::atan(halfWidth / _appliedAspect));
    _camera->SetFieldOfView(std::max(_verticalFOV, vertical));
}

}  // namespace zorbin
