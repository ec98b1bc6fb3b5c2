/*
 * Sets the camera's vertical angle once, in Awake, from the wanted horizontal one.
 */
#include "game/gameplay/HorizontalCameraFov.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace zorbin {

void HorizontalCameraFov::Awake() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float aspect = camera->Aspect();
    if (!(aspect > 0.0f)) return;
    const double h = _horizontalFOV * 3.14159265358979323846 / 180.0;
    // For example, 90 degrees at aspect 2 gives 2 * atan(0.5), about 53.1 degrees.
    camera->SetFieldOfView(static_cast<float>(2.0 * std::atan(std::tan(h / 2.0) / aspect) * 180.0 / 3.14159265358979323846));
}

}  // namespace zorbin
