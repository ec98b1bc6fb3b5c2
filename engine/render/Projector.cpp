/*
 * Builds the matrices that carry world positions into a projector's frustum and on to texture
 * space, and registers the projector with the render system while it is enabled.
 */
#include "engine/render/Projector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {

glm::mat4 Projector::WorldToProjectorMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The projector looks along its +Z, the glm projections along -Z, hence the flip: a point 5
    // ahead ends at z = -5. Scale is left out of the pose.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Projector::ProjectionMatrix() const {
    const float n = std::max(_near, 1e-4f);
    const float f = std::max(_far, n + 1e-4f);
    if (_orthographic) {
        const float h = _orthographicSize;
        return glm::ortho(-h * _aspect, h * _aspect, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)), _aspect, n, f);
}

const glm::mat4& Projector::TextureMatrix() {
    // Clip space -1..1 to texture space 0..1 on all three axes.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    // Applied right to left. The bias also holds in perspective, since its offset is multiplied by
    // w before the divide.
    _texture = bias * ProjectionMatrix() * WorldToProjectorMatrix();
    return _texture;
}

void Projector::OnEnable() { RenderSystem::Get().AddProjector(*this); }

void Projector::OnDisable() {
    if (RenderSystem::HasCurrent()) RenderSystem::Get().RemoveProjector(*this);
}

}  // namespace zorbin
