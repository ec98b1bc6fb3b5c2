/*
 * Renders a mirrored view of the scene into a texture each time a camera is about to draw the
 * water. The renderer's event leads to OnWillRenderObject, which sizes the texture, finds or
 * creates the viewer's mirror camera, copies the viewer's settings and renders through a reflected
 * view matrix. All viewers share one texture, which works because it is redrawn just before each
 * of them uses it. OnDisable undoes the subscription, the texture and the mirror cameras.
 */
#include "game/effects/ReflectionPlane.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

int ReflectionPlane::TextureSize(int screenWidth, int graphicsQuality) {
    int size = 128;
    if (screenWidth > 256) {
        // Doubling stops at the largest power of two strictly below the width: 1920 gives 1024,
        // but 1024 gives 512. Any quality other than 2 then halves it, so the smallest result is
        // 64.
        size = 256;
        while (size * 2 < screenWidth) size *= 2;
    }
    return size / (graphicsQuality == 2 ? 1 : 2);
}

// The normal in p must have unit length, or the result also scales. For the plane (0, 1, 0, -2), a
// point at y = 5 goes to -5 + 4 = -1, as far below 2 as it was above.
glm::mat4 ReflectionPlane::ReflectionMatrix(const glm::vec4& p) {
    // Linear part I - 2 n n^T, translation -2 d n (glm is column-major: m[column][row]).
    glm::mat4 r(1.0f);
    r[0][0] = 1.0f - 2.0f * p.x * p.x;
    r[1][0] = -2.0f * p.x * p.y;
    r[2][0] = -2.0f * p.x * p.z;
    r[3][0] = -2.0f * p.w * p.x;
    r[0][1] = -2.0f * p.y * p.x;
    r[1][1] = 1.0f - 2.0f * p.y * p.y;
    r[2][1] = -2.0f * p.y * p.z;
    r[3][1] = -2.0f * p.w * p.y;
    r[0][2] = -2.0f * p.z * p.x;
    r[1][2] = -2.0f * p.z * p.y;
    r[2][2] = 1.0f - 2.0f * p.z * p.z;
    r[3][2] = -2.0f * p.w * p.z;
    return r;
}

void ReflectionPlane::Start() { Subscribe(); }

void ReflectionPlane::OnEnable() { Subscribe(); }

void ReflectionPlane::Subscribe() {
    Renderer* r = _renderer.Get();
    // Start and OnEnable both come here, so a repeated call for the same renderer must not add a
    // second handler. A changed renderer drops the old subscription first.
    if (r == _subscribedTo && _subscription.Active()) return;
    Unsubscribe();
    if (!r) return;
    _subscription = r->WillRenderObjectEvent.Add(*this, [this](Camera& c) { OnWillRenderObject(c); });
    _subscribedTo = r;
}

void ReflectionPlane::Unsubscribe() {
    _subscription.Reset();
    _subscribedTo = nullptr;
}

void ReflectionPlane::OnDisable() {
    Unsubscribe();
    if (_reflectionTexture) {
        // The material is detached before the release, so it does not keep pointing at a released
        // texture.
        if (Renderer* r = _renderer.Get(); r && r->SharedMaterial())
            r->SharedMaterial()->SetTexture("_MainTex", std::shared_ptr<RenderTexture>());
        _reflectionTexture->Release();
        _reflectionTexture.reset();
    }
    for (auto& [viewer, mirror] : _reflectionCameras) {
        if (Camera* m = mirror.Get()) {
            m->GetGameObject().SetActive(false);
            Destroy(&m->GetGameObject());
        }
    }
    _reflectionCameras.clear();
}

glm::mat4 ReflectionPlane::Reflection() const {
    const glm::vec3 pos = GetTransform().Position();
    const glm::vec3 normal = -GetTransform().Forward();
    // The plane lies _clipPlaneOffset along the normal from the object, where CameraSpacePlane
    // also cuts; change the two together. With an upward normal, height 2 and offset 0.07, d is
    // -2.07 and y = 5 maps to -0.86.
    return ReflectionMatrix({normal, -glm::dot(normal, pos) - _clipPlaneOffset});
}

Camera* ReflectionPlane::MirrorCameraFor(const Camera& viewer) const {
    for (const auto& [v, m] : _reflectionCameras)
        if (v.Get() == &viewer) return m.Get();
    return nullptr;
}

Camera& ReflectionPlane::MirrorCamera(Camera& viewer) {
    if (Camera* m = MirrorCameraFor(viewer)) return *m;
    // Forget mirrors of cameras that are gone.
    std::erase_if(_reflectionCameras, [](const auto& e) { return !e.first.Get() || !e.second.Get(); });
    GameObject& go = GameObject::Create("Reflection Camera id" + std::to_string(Sequence()) + " for " +
                                        std::to_string(viewer.Sequence()));
    go.GetTransform().SetPosition(GetTransform().Position());
    go.GetTransform().SetRotation(GetTransform().Rotation());
    auto& cam = go.AddComponent<Camera>();
    // Disabled because OnWillRenderObject calls Render itself.
    cam.SetEnabled(false);
    cam.SetTargetTexture(_reflectionTexture);
    // Clears bit 4, so the default mask becomes 0xFFFFFFEF. The mask is set only at creation, so
    // later changes to _reflectLayers do not reach existing mirrors.
    cam.SetCullingMask(_reflectLayers & ~(1u << kWaterLayer));
    cam.SetUseOcclusionCulling(false);
    cam.SetAllowHDR(false);
    _reflectionCameras.emplace_back(Handle<Camera>(&viewer), Handle<Camera>(&cam));
    return cam;
}

glm::vec4 ReflectionPlane::CameraSpacePlane(const glm::mat4& w2c, const glm::vec3& pos, const glm::vec3& normal) const {
    const glm::vec3 offsetPos = pos + normal * _clipPlaneOffset;
    const glm::vec3 cpos(w2c * glm::vec4(offsetPos, 1.0f));
    // With w = 0 the normal is turned but not translated, unlike the point above.
    glm::vec3 cnormal(w2c * glm::vec4(normal, 0.0f));
    const float len = glm::length(cnormal);
    cnormal = len > 1e-5f ? cnormal / len : glm::vec3(0.0f);
    return {cnormal, -glm::dot(cpos, cnormal)};
}

void ReflectionPlane::OnWillRenderObject(Camera& camera) {
    Renderer* water = _renderer.Get();
    if (!IsActiveAndEnabled() || !water || !water->IsActiveAndEnabled() || !water->SharedMaterial()) return;
    // A mirror never renders another mirror's view of itself.
    if (_insideRendering) return;
    // The flag is static, so it holds back every plane, not just this one. A return added before
    // the end of the method would have to clear it, or no reflection would render again.
    _insideRendering = true;

    _reflectionTextureSize = TextureSize(Screen::Width(), LocalSettings::GraphicsQuality());
    if (!_reflectionTexture || _oldReflectionTextureSize != _reflectionTextureSize) {
        if (_reflectionTexture) _reflectionTexture->Release();
        _reflectionTexture = std::make_shared<RenderTexture>(_reflectionTextureSize, _reflectionTextureSize, 8,
                                                             "__WaterReflection" + std::to_string(Sequence()));
        _reflectionTexture->SetIsPowerOfTwo(true);
        _reflectionTexture->SetDontSave(true);
        water->SharedMaterial()->SetTexture("_MainTex", _reflectionTexture);
        _oldReflectionTextureSize = _reflectionTextureSize;
    }

    Camera& mirror = MirrorCamera(camera);
    // Mirrors outlive a texture of the old size, and viewers may change their settings, so both
    // are passed on at every call.
    mirror.SetTargetTexture(_reflectionTexture);
    mirror.SetClearFlags(camera.ClearFlags());
    mirror.SetBackgroundColor(camera.BackgroundColor());
    mirror.SetFarClipPlane(camera.FarClipPlane());
    mirror.SetNearClipPlane(camera.NearClipPlane());
    mirror.SetOrthographic(camera.Orthographic());
    mirror.SetFieldOfView(camera.FieldOfView());
    mirror.SetAspect(camera.Aspect());
    mirror.SetOrthographicSize(camera.OrthographicSize());
    mirror.SetDepth(-100.0f);

    const glm::vec3 pos = GetTransform().Position();
    const glm::vec3 normal = -GetTransform().Forward();
    const glm::mat4 reflection = Reflection();

    // The reflection acts first: world points are mirrored, then seen through the viewer's own
    // view.
    const glm::mat4 view = camera.WorldToCameraMatrix() * reflection;
    mirror.SetWorldToCameraMatrix(view);
    mirror.SetProjectionMatrix(camera.CalculateObliqueMatrix(CameraSpacePlane(view, pos, normal)));

    const bool wasInverted = Graphics::InvertCulling();
    // A reflection reverses triangle winding, so front faces would otherwise be culled. The former
    // value is put back after the render.
    Graphics::SetInvertCulling(true);
    const glm::vec3 viewerPos = camera.GetTransform().Position();
    Transform& mt = mirror.GetTransform();
    mt.SetPosition(glm::vec3(reflection * glm::vec4(viewerPos, 1.0f)));
    const glm::vec3 e = camera.GetTransform().EulerAngles();
    mt.SetEulerAngles({-e.x, e.y, e.z});
    mirror.Render();
    mt.SetPosition(viewerPos);
    Graphics::SetInvertCulling(wasInverted);
    _insideRendering = false;
}

}  // namespace zorbin
