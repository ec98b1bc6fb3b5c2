/*
 * Derives a camera's view and projection matrices and converts points between world, viewport and
 * screen. Results are recomputed on request from the transform, lens fields and target size,
 * unless a matrix or aspect was set by hand. Screen conversions build on the viewport ones, and
 * those on the two matrices, so an override reaches them all. Enabling and disabling enters the
 * camera in RenderSystem's list or takes it out.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace zorbin {

Camera* Camera::Main() {
    if (!RenderSystem::HasCurrent()) return nullptr;
    for (Camera* c : RenderSystem::Get().Cameras())
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    if (!RenderSystem::HasCurrent()) return;
    RenderSystem::Get().SortedCameras(out);
}

// The render system may already be gone at shutdown, hence the second test. This class only reads
// _registered; writing it is left to RenderSystem, its friend.
Camera::~Camera() {
    if (_registered && RenderSystem::HasCurrent()) RenderSystem::Get().RemoveCamera(*this);
}

void Camera::OnEnable() {
    if (!_registered) RenderSystem::Get().AddCamera(*this);
}

void Camera::OnDisable() {
    if (_registered) RenderSystem::Get().RemoveCamera(*this);
}

void Camera::Render() { RenderSystem::Get().RenderCamera(*this); }

glm::ivec2 Camera::TargetSize() const {
    if (_target) return {_target->Width(), _target->Height()};
    return {Screen::Width(), Screen::Height()};
}

// Width and height are cut to what remains beyond x and y: a rect of 0.5, 0, 1, 1 on 1920x1080
// gives 960, 0, 960, 1080. The minimum of one pixel keeps Aspect from dividing by zero.
glm::ivec4 Camera::PixelRect() const {
    const glm::ivec2 size = TargetSize();
    const glm::vec4 r = glm::clamp(_rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x = static_cast<int>(std::lround(r.x * static_cast<float>(size.x)));
    const int y = static_cast<int>(std::lround(r.y * static_cast<float>(size.y)));
    const int w = std::max(1, static_cast<int>(std::lround(std::min(r.z, 1.0f - r.x) * static_cast<float>(size.x))));
    const int h = std::max(1, static_cast<int>(std::lround(std::min(r.w, 1.0f - r.y) * static_cast<float>(size.y))));
    return {x, y, w, h};
}

float Camera::Aspect() const {
    if (_aspectSet) return _aspect;
    const glm::ivec4 px = PixelRect();
    return static_cast<float>(px.z) / static_cast<float>(px.w);
}

void Camera::SetAspect(float aspect) {
    _aspect = aspect > 0.0f ? aspect : 1.0f;
    _aspectSet = true;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    if (_viewSet) return _view;
    const Transform& t = GetTransform();
    // Scale is left out, so a scaled parent does not stretch the view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // The object looks along +z but GL cameras look down -z, so z is flipped: a point 5 in front
    // ends at z -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

void Camera::SetWorldToCameraMatrix(const glm::mat4& m) {
    _view = m;
    _viewSet = true;
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (_projectionSet) return _projection;
    const float aspect = Aspect();
    // Keeps near above zero and far beyond it; equal planes would divide by zero in either
    // projection.
    const float n = std::max(_near, 1e-4f);
    const float f = std::max(_far, n + 1e-3f);
    if (_orthographic) {
        const float h = _orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(_fieldOfView, 0.01f, 179.0f)), aspect, n, f);
}

void Camera::SetProjectionMatrix(const glm::mat4& m) {
    _projection = m;
    _projectionSet = true;
}

glm::mat4 Camera::CalculateObliqueMatrix(const glm::vec4& clip) const {
    glm::mat4 p = ProjectionMatrix();
    auto sgn = [](float v) { return v >= 0.0f ? 1.0f : -1.0f; };
    // The far corner of the frustum on the plane's side, taken back to camera space.
    const glm::vec4 q = glm::inverse(p) * glm::vec4(sgn(clip.x), sgn(clip.y), 1.0f, 1.0f);
    const float d = glm::dot(clip, q);
    // The plane passes through that corner and the scale below would blow up, so the plain
    // projection is returned.
    if (std::abs(d) < 1e-12f) return p;
    // Scaled so that c dot q is 2. The fourth row gives 1 at q, so the new third row gives 2 - 1 =
    // 1 there, which is exactly the far plane. Third plus fourth row equals c, making the clip
    // plane the near plane.
    const glm::vec4 c = clip * (2.0f / d);
    // Third row becomes c minus the fourth row (glm is column-major: m[column][row]).
    for (int col = 0; col < 4; ++col) p[col][2] = c[col] - p[col][3];
    return p;
}

glm::vec3 Camera::ViewPosition() const {
    if (!_viewSet) return GetTransform().Position();
    return glm::vec3(glm::inverse(_view)[3]);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& p) const {
    const glm::mat4 view = WorldToCameraMatrix();
    const glm::vec4 v = view * glm::vec4(p, 1.0f);
    const glm::vec4 c = ProjectionMatrix() * v;
    // Avoids dividing by zero in the camera's own plane. Points behind keep their negative w and
    // come out mirrored, so check that z is positive before using x and y.
    const float w = std::abs(c.w) > 1e-12f ? c.w : 1e-12f;
    return {c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, -v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    const glm::vec3 v = WorldToViewportPoint(p);
    const glm::ivec4 r = PixelRect();
    return {static_cast<float>(r.x) + v.x * static_cast<float>(r.z), static_cast<float>(r.y) + v.y * static_cast<float>(r.w),
            v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& p) const {
    // Unproject a point on the far plane, then walk from the camera to distance z along
    // the view axis.
    const glm::mat4 view = WorldToCameraMatrix();
    const glm::mat4 inv = glm::inverse(ProjectionMatrix());
    const glm::vec2 ndc(p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f);
    glm::vec4 nearV = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farV = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearV /= nearV.w;
    farV /= farV.w;
    glm::vec3 camPoint;
    if (_orthographic) {
        camPoint = glm::vec3(nearV.x, nearV.y, -p.z);
    } else {
        // Depth is measured along the view axis, not along the ray: farV of (100, 0, -1000) with
        // p.z 5 gives (0.5, 0, -5).
        const glm::vec3 dir = glm::vec3(farV) / -farV.z;  // z = -1 per unit of depth
        camPoint = dir * p.z;
    }
    return glm::vec3(glm::inverse(view) * glm::vec4(camPoint, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const {
    const glm::ivec4 r = PixelRect();
    return ViewportToWorldPoint({(p.x - static_cast<float>(r.x)) / static_cast<float>(r.z),
                                 (p.y - static_cast<float>(r.y)) / static_cast<float>(r.w), p.z});
}

// The ray starts at near-plane depth, not at the camera. Two points one unit of depth apart give
// its direction, which also suits orthographic cameras, whose rays are parallel.
Ray Camera::ScreenPointToRay(const glm::vec2& p) const {
    const glm::vec3 a = ScreenToWorldPoint({p.x, p.y, _near});
    const glm::vec3 b = ScreenToWorldPoint({p.x, p.y, _near + 1.0f});
    return {a, glm::normalize(b - a)};
}

}  // namespace zorbin
