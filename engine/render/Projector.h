#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

class Material;

// Projects its material along its forward axis onto the opaque geometry inside its
// frustum (blob shadows). The material's shader reads the world-to-texture matrix
// "zorbin_Projector" (xy in 0..1 across the frustum, z 0 at the near and 1 at the far
// plane).
class Projector final : public Component {
public:
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float v) { _near = v; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float v) { _far = v; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float v) { _fieldOfView = v; }
    float AspectRatio() const { return _aspect; }
    void SetAspectRatio(float v) { _aspect = v; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool v) { _orthographic = v; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float v) { _orthographicSize = v; }
    // Layers it does not project onto.
    uint32_t IgnoreLayers() const { return _ignoreLayers; }
    void SetIgnoreLayers(uint32_t mask) { _ignoreLayers = mask; }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> m) { _material = std::move(m); }

    glm::mat4 WorldToProjectorMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // Recomputed on each call from the current pose; the reference stays valid until the
    // next call.
    const glm::mat4& TextureMatrix();

    void OnEnable() override;
    void OnDisable() override;

private:
    float _near = 0.1f;
    float _far = 100.0f;
    float _fieldOfView = 60.0f;
    float _aspect = 1.0f;
    bool _orthographic = false;
    float _orthographicSize = 10.0f;
    uint32_t _ignoreLayers = 0;
    std::shared_ptr<Material> _material;
    glm::mat4 _texture{1.0f};
};

}  // namespace zorbin
