#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace zorbin {

class RenderTexture;

// What a camera clears before drawing (numeric values are those stored in scenes).
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
};

// Looks along its object's forward (+z) axis with x to the right and y up. Enabled cameras
// render every frame in depth order; a disabled camera renders only when Render() is
// called (mirrors do that). World-to-camera follows the GL convention (the camera looks down
// its -z), so projections are the usual GL ones.
class Camera final : public Component {
public:
    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // Enabled cameras in the order they render.
    static void AllCameras(std::vector<Camera*>& out);

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool v) { _orthographic = v; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float v) { _orthographicSize = v; }
    // Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float v) { _fieldOfView = v; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float v) { _near = v; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float v) { _far = v; }
    // Width over height: the viewport's unless set.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspectSet = false; }

    float Depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    const Color& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    // Bit n draws objects on layer n.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    // Normalised x, y, width, height of the target.
    const glm::vec4& Rect() const { return _rect; }
    void SetRect(const glm::vec4& r) { _rect = r; }
    // Null: the window.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { _target = std::move(rt); }
    // Kept for the scenes that set them; the renderer has neither feature.
    bool UseOcclusionCulling() const { return _occlusionCulling; }
    void SetUseOcclusionCulling(bool v) { _occlusionCulling = v; }
    bool AllowHDR() const { return _allowHDR; }
    void SetAllowHDR(bool v) { _allowHDR = v; }

    // From the transform unless set; a set matrix stays until reset.
    glm::mat4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const glm::mat4& m);
    void ResetWorldToCameraMatrix() { _viewSet = false; }
    glm::mat4 ProjectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& m);
    void ResetProjectionMatrix() { _projectionSet = false; }
    // The projection with its near plane replaced by `clipPlane` (camera space), the
    // oblique frustum mirrors use to cut away what lies below the surface.
    glm::mat4 CalculateObliqueMatrix(const glm::vec4& clipPlane) const;
    // Position the view matrix puts the camera at (differs from the transform for mirrors).
    glm::vec3 ViewPosition() const;

    // Pixel size of the viewport in the current target.
    glm::ivec4 PixelRect() const;
    int PixelWidth() const { return PixelRect().z; }
    int PixelHeight() const { return PixelRect().w; }
    // Screen points are pixels from the bottom left with z the distance in front of the
    // camera; viewport points are 0..1.
    glm::vec3 WorldToScreenPoint(const glm::vec3& p) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& p) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& p) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& p) const;
    Ray ScreenPointToRay(const glm::vec2& p) const;

    // Renders now, whether enabled or not.
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    glm::ivec2 TargetSize() const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _aspect = 1.0f;
    bool _aspectSet = false;
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    uint32_t _cullingMask = 0xFFFFFFFFu;
    glm::vec4 _rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _target;
    bool _occlusionCulling = true;
    bool _allowHDR = false;
    glm::mat4 _view{1.0f};
    bool _viewSet = false;
    glm::mat4 _projection{1.0f};
    bool _projectionSet = false;
    bool _registered = false;

    friend class RenderSystem;
};

}  // namespace zorbin
