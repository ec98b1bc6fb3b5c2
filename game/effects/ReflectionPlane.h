#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Camera;
class GameObject;
class Renderer;
class RenderTexture;

// Mirrors the scene in the water: for every camera about to draw the water it renders a
// mirrored view, cut obliquely at the surface, into a square texture shown as the water
// material's "_MainTex".
class ReflectionPlane final : public Component {
public:
    // Layer of the water itself, never reflected.
    static constexpr int kWaterLayer = 4;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called when `camera` is about to draw the water.
    void OnWillRenderObject(Camera& camera);

    // Side of the square reflection texture for a screen width and graphics quality.
    static int TextureSize(int screenWidth, int graphicsQuality);
    // The reflection about the plane (a, b, c, d).
    static glm::mat4 ReflectionMatrix(const glm::vec4& plane);

    Camera* MirrorCameraFor(const Camera& viewer) const;
    // The world-space reflection the mirror views are taken through: about the surface,
    // lowered by the clip offset.
    glm::mat4 Reflection() const;

    Handle<Renderer> _renderer;
    float _clipPlaneOffset = 0.07f;
    uint32_t _reflectLayers = 0xFFFFFFFFu;
    std::vector<std::pair<Handle<Camera>, Handle<Camera>>> _reflectionCameras;
    std::shared_ptr<RenderTexture> _reflectionTexture;
    int _oldReflectionTextureSize = 0;
    int _reflectionTextureSize = 0;

private:
    void Subscribe();
    void Unsubscribe();
    Camera& MirrorCamera(Camera& viewer);
    glm::vec4 CameraSpacePlane(const glm::mat4& worldToCamera, const glm::vec3& pos, const glm::vec3& normal) const;

    Renderer* _subscribedTo = nullptr;
    Subscription _subscription;
    static inline bool _insideRendering = false;
};

}  // namespace zorbin
