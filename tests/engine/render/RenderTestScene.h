/*
 * Builds the small scenes that the render tests look at: quads with a plain material, and a camera
 * placed to see them. Meshes and materials are passed as shared pointers, so a test decides
 * whether quads share them or not. The objects are created in the current scene and handed back as
 * references to their components.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace zorbin::test {

// A unit quad in the xy plane, facing a camera that looks along +z.
inline std::shared_ptr<Mesh> QuadMesh(float size = 1.0f, Color32 color = {255, 255, 255, 255}) {
    auto m = std::make_shared<Mesh>("quad");
    const float h = size * 0.5f;
    // The quad is centred on the origin: a size of 2 gives corners at -1 and 1. Texture
    // coordinates and colours follow the same corner order, and both triangles share the diagonal
    // 0-2 with the same winding, so they face the same side.
    const glm::vec3 v[] = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    const glm::vec2 uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Color32 c[] = {color, color, color, color};
    const uint32_t idx[] = {0, 1, 2, 0, 2, 3};
    m->SetVertices(v);
    m->SetUVs(uv);
    m->SetColors(c);
    m->SetTriangles(idx);
    return m;
}

inline std::shared_ptr<Material> UnlitMaterial(Color c = Color::White()) {
    auto m = std::make_shared<Material>(Shader::Find("Zorbin/Unlit"));
    m->SetColor(c);
    return m;
}

// The mesh is centred, so pos is the middle of the quad. The game object is reached through the
// returned renderer.
inline MeshRenderer& AddQuad(const std::string& name, const glm::vec3& pos, std::shared_ptr<Mesh> mesh,
                             std::shared_ptr<Material> material) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(pos);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(std::move(material));
    return r;
}

// A perspective camera at z = -10 looking along +z.
inline Camera& AddCamera(const glm::vec3& pos = {0, 0, -10}, const std::string& tag = "MainCamera") {
    // No rotation is set, so the view along +z is the transform's default.
    GameObject& go = GameObject::Create("Camera");
    go.SetTag(tag);
    go.GetTransform().SetPosition(pos);
    auto& cam = go.AddComponent<Camera>();
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::Black());
    cam.SetFieldOfView(60.0f);
    return cam;
}

}  // namespace zorbin::test
