#include "game/art/ZorbinArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ArtTextures.h"
#include "game/art/ColorPalette.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PropArt.h"

namespace zorbin {

namespace {

GameObject& Child(GameObject& parent, const char* name, const glm::vec3& localPos) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetLocalPosition(localPos);
    go.SetLayer(parent.Layer());
    return go;
}

std::shared_ptr<Mesh> BodyMesh() {
    MeshBuilder b;
    const float r = ZorbinArt::kRadius;
    b.Sphere({0, 0, 0}, {r, r * 0.96f, r}, ArtPalette::kWhite, 24, 16);
    // Little ear tufts on top.
    b.Sphere({-0.12f, r * 0.88f, 0}, {0.06f, 0.1f, 0.06f}, ArtPalette::kWhite, 8, 6);
    b.Sphere({0.1f, r * 0.92f, 0}, {0.05f, 0.09f, 0.05f}, ArtPalette::kWhite, 8, 6);
    return b.Build("ZorbinBody");
}

// Two shells around the body seen from inside (drawn with their front faces culled), so
// only a rim shows beyond the silhouette: a light inner rim that parts the body from dark
// blocks and a dark outer one that parts it from water, sky and light blocks.
std::shared_ptr<Mesh> OutlineMesh() {
    MeshBuilder b;
    const float r = ZorbinArt::kRadius;
    const Color light(0.97f, 0.97f, 0.94f, 1.0f);
    const Color ink = ArtPalette::kInk;
    for (const auto& [grow, color] : {std::pair{0.035f, light}, std::pair{0.07f, ink}}) {
        b.Sphere({0, 0, 0}, {r + grow, r * 0.96f + grow, r + grow}, color, 24, 16);
        b.Sphere({-0.12f, r * 0.88f, 0}, {0.06f + grow, 0.1f + grow, 0.06f + grow}, color, 8, 6);
        b.Sphere({0.1f, r * 0.92f, 0}, {0.05f + grow, 0.09f + grow, 0.05f + grow}, color, 8, 6);
    }
    auto mesh = ArtMaterials::Unlit(b.Build("ZorbinOutline"));
    // Seen from inside: turning every triangle round lets the surfaces' back-face culling keep
    // the inner faces, so the rim draws in the surfaces' batch. It moves every frame, so it
    // streams rather than keeping a draw of its own.
    std::vector<uint32_t> tris = mesh->Triangles();
    for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
    mesh->SetTriangles(tris);
    mesh->MarkDynamic();
    return mesh;
}

std::shared_ptr<Mesh> EyesMesh() {
    using namespace ArtPalette;
    MeshBuilder b;
    // Big eyes looking ahead (to +x), set into the front of the body.
    const float r = ZorbinArt::kRadius;
    auto surface = [r](float x, float y) { return -std::sqrt(std::max(0.0f, r * r - x * x - y * y)); };
    for (float x : {0.0f, 0.15f}) {
        const float y = 0.07f, z = surface(x, y);
        b.Sphere({x, y, z + 0.03f}, {0.07f, 0.09f, 0.05f}, kWhite, 14, 10);
        b.Sphere({x + 0.022f, y - 0.005f, z - 0.018f}, {0.036f, 0.048f, 0.016f}, kInk, 10, 8);
        b.Sphere({x + 0.036f, y + 0.02f, z - 0.032f}, glm::vec3(0.011f), kWhite, 6, 4);
    }
    // A small smile.
    b.Box({0.08f, -0.07f, surface(0.08f, -0.07f) - 0.004f}, {0.08f, 0.016f, 0.012f}, kInk);
    return b.Build("ZorbinEyes");
}

std::shared_ptr<Mesh> FootMesh() {
    MeshBuilder b;
    b.Sphere({0.03f, 0, 0}, {0.09f, 0.05f, 0.07f}, ArtPalette::kInk * 1.6f, 12, 8);
    return b.Build("ZorbinFoot");
}

}  // namespace

ZorbinParts ZorbinArt::Build(GameObject& root, float radius) {
    static std::shared_ptr<Mesh> body, outline, eyes, foot;
    if (!body) {
        body = BodyMesh();
        outline = OutlineMesh();
        eyes = EyesMesh();
        foot = FootMesh();
    }
    ZorbinParts p;
    // One holder scales the whole figure to the body radius wanted, feet on the origin.
    GameObject& figure = Child(root, "Figure", {0, 0, 0});
    figure.GetTransform().SetLocalScale(glm::vec3(radius / kRadius));
    p.figure = &figure;
    p.lean = &Child(figure, "Lean", {0, 0, 0});
    p.bob = &Child(*p.lean, "Bob", {0, 0, 0});
    GameObject& parent = *p.lean;
    p.body = &Child(*p.bob, "Body", {0, kRadius + 0.03f, 0});
    PropArt::Attach(*p.body, body);
    p.bodyRenderer = p.body->GetComponent<MeshRenderer>();
    p.bodyRenderer->SetSharedMaterial(ArtMaterials::Body());
    GameObject& rim = Child(*p.body, "Outline", {0, 0, 0});
    PropArt::Attach(rim, outline);
    rim.GetComponent<MeshRenderer>()->SetSharedMaterial(ArtMaterials::Outline());
    p.eyes = &Child(*p.body, "Eyes", {0, 0, 0});
    PropArt::Attach(*p.eyes, eyes);
    p.leftFoot = &Child(parent, "FootL", {-0.1f, 0.05f, -0.08f});
    PropArt::Attach(*p.leftFoot, foot);
    p.rightFoot = &Child(parent, "FootR", {0.1f, 0.05f, 0.08f});
    PropArt::Attach(*p.rightFoot, foot);
    // Wheels on the ground: the skating pose stands on the deck.
    p.skateboard = &Child(parent, "Skateboard", {0, kSkateboardHeight, 0});
    PropArt::Attach(*p.skateboard, PropArt::Skate());
    p.skateboard->SetActive(false);
    return p;
}

namespace {

void ApplyLook(Material& m, ZorbinColor color) {
    switch (color) {
        case ZorbinColor::Red:
            m.SetColor(ColorPalette::Current().zorbinRed);
            m.SetMainTexture(ArtTextures::Stripes());
            break;
        case ZorbinColor::Blue:
            m.SetColor(ColorPalette::Current().zorbinBlue);
            m.SetMainTexture(ArtTextures::Dots());
            break;
        case ZorbinColor::Undefined:
            m.SetColor(ArtPalette::kNeutral);
            m.SetMainTexture(nullptr);
            break;
    }
    // The pattern wraps the body about four times round.
    m.SetVector("_MainTex_ST", {4.0f, 2.0f, 0.0f, 0.0f});
}

}  // namespace

void ZorbinArt::SetBodyColor(MeshRenderer& body, ZorbinColor color) {
    if (const auto& m = body.GetMaterial()) ApplyLook(*m, color);
}

std::shared_ptr<Material> ZorbinArt::BodyLook(ZorbinColor color) {
    auto m = ArtMaterials::Body()->Clone();
    ApplyLook(*m, color);
    return m;
}

}  // namespace zorbin
