/*
 * Checks which renderers share a draw call, which are drawn alone and in what order the draws go
 * out. The rendering tests build a small scene, step a headless backend and then read the result
 * of the latest frame, in most cases from a recording device that keeps each call with its mesh,
 * material and index range. A null mesh in a recorded draw means geometry taken from the shared
 * stream, while a mesh pointer means that mesh was drawn whole with its matrix. The last two tests
 * use a Mesh without a renderer and pin down its storage, version and bounds.
 */
#include <gtest/gtest.h>

#include "RecordingDevice.h"
#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace zorbin {
namespace {

using namespace test;

// Each colour is a material of its own, hence two draws. The 30 quads bring 30 * 6 = 180 indices
// and 30 * 4 = 120 stream vertices. Only the sum of the indices is checked, so either material may
// go first.
TEST(Batching, RenderersSharingAMaterialGoOutInOneDraw) {
    RecordingScope rec;
    HeadlessBackend backend;
    auto mesh = QuadMesh();
    auto red = UnlitMaterial(Color::Red());
    auto blue = UnlitMaterial(Color::Blue());
    for (int i = 0; i < 20; ++i) AddQuad("r", {static_cast<float>(i % 5) - 2, 0, 0}, mesh, red);
    for (int i = 0; i < 10; ++i) AddQuad("b", {static_cast<float>(i % 5) - 2, 1, 0}, mesh, blue);
    AddCamera();
    backend.Step(1 / 60.f);
    const auto draws = rec.device->Draws();
    // Fatal on a mismatch, because the next check indexes the first two draws.
    ASSERT_EQ(draws.size(), 2u);
    // Opaque draws are grouped by material; each carries all of its quads.
    EXPECT_EQ(draws[0].draw.indexCount + draws[1].draw.indexCount, 30u * 6u);
    EXPECT_EQ(rec.device->streamVertices, 30u * 4u);
    EXPECT_EQ(RenderSystem::Get().LastDrawCalls(), 2);
}

TEST(Batching, LargeMeshesStayOnTheGpuAndDrawAlone) {
    RecordingScope rec;
    HeadlessBackend backend;
    auto big = std::make_shared<Mesh>("big");
    // Three vertices past the limit for settled meshes, so this mesh stays out of the stream even
    // though it never moves.
    std::vector<glm::vec3> v(MeshRenderer::kMaxSettledBatchVertices + 3, glm::vec3(0));
    for (size_t i = 0; i < v.size(); ++i) v[i] = {static_cast<float>(i % 7) * 0.1f, static_cast<float>(i / 7) * 0.01f, 0};
    std::vector<uint32_t> idx;
    // Each run of three vertices is a triangle of its own. The i + 2 test drops the one or two
    // left over when the count is no multiple of three, so no index passes the end.
    for (uint32_t i = 0; i + 2 < v.size(); i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
    big->SetVertices(v);
    big->SetTriangles(idx);
    auto mat = UnlitMaterial();
    AddQuad("a", {0, 0, 0}, big, mat);
    AddQuad("b", {1, 0, 0}, QuadMesh(), mat);
    AddCamera();
    backend.Step(1 / 60.f);
    const auto draws = rec.device->Draws();
    ASSERT_EQ(draws.size(), 2u);
    int resident = 0;
    // Both renderers use the same material, so only the mesh pointer tells their draws apart.
    // Counting matches leaves the order of the two open.
    for (const auto& d : draws) resident += d.draw.mesh == big.get() ? 1 : 0;
    EXPECT_EQ(resident, 1);
}

TEST(Batching, MidSizedStaticMeshJoinsTheBatchOnceStillAndLeavesItWhileMoving) {
    RecordingScope rec;
    HeadlessBackend backend;
    auto mid = std::make_shared<Mesh>("mid");
    // Twice kMaxBatchVertices is too many for a batch while the mesh moves, yet the checks at the
    // end need it to fit in a settled batch. A change to either limit in MeshRenderer can
    // therefore break this test.
    std::vector<glm::vec3> v(MeshRenderer::kMaxBatchVertices * 2, glm::vec3(0));
    for (size_t i = 0; i < v.size(); ++i) v[i] = {static_cast<float>(i % 7) * 0.1f, static_cast<float>(i / 7) * 0.001f, 0};
    std::vector<uint32_t> idx;
    for (uint32_t i = 0; i + 2 < v.size(); i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
    mid->SetVertices(v);
    mid->SetTriangles(idx);
    auto mat = UnlitMaterial();
    MeshRenderer* added = nullptr;
    // Made with the scene, so its world-space copy is sized before the first frame.
    SceneRegistry::Register("BatchingSettled", [&](Scene&) {
        added = &AddQuad("moving", {0, 0, 0}, mid, mat);
        AddQuad("quad", {1, 0, 0}, QuadMesh(), mat);
        AddCamera();
    });
    SceneManager::LoadScene("BatchingSettled");
    backend.Step(1 / 60.f);
    ASSERT_NE(added, nullptr);
    MeshRenderer& moving = *added;
    const auto residentDraws = [&] {
        int n = 0;
        for (const auto& d : rec.device->Draws()) n += d.draw.mesh == mid.get() ? 1 : 0;
        return n;
    };
    // Moved before every frame: drawn with its matrix, beside the batch.
    for (int frame = 0; frame < 3; ++frame) {
        // In frame 0 the offset is 0, so this writes the position the mesh was made with; it is
        // expected to be drawn with its matrix in that frame too.
        moving.GetTransform().SetPosition({0, 0.01f * static_cast<float>(frame), 0});
        backend.Step(1 / 60.f);
        EXPECT_EQ(residentDraws(), 1) << frame;
        // The count stays at 2 on each pass because the device reports the latest frame and does
        // not add up over steps.
        EXPECT_EQ(rec.device->Draws().size(), 2u) << frame;
    }
    // Held still: from the next frame on it is part of the one batched draw.
    backend.Step(1 / 60.f);
    EXPECT_EQ(residentDraws(), 0);
    ASSERT_EQ(rec.device->Draws().size(), 1u);
    EXPECT_EQ(rec.device->Draws()[0].draw.indexCount, static_cast<uint32_t>(idx.size() + 6));
    // The quad adds 4 vertices to the mesh's own. The whole vertex array is streamed, including
    // vertices at its end that no triangle uses.
    EXPECT_EQ(rec.device->streamVertices, v.size() + 4u);
}

TEST(Batching, ProjectorCoversNeighbouringStreamItemsInOneDrawAndResidentMeshesAlone) {
    RecordingScope rec;
    HeadlessBackend backend;
    auto quad = QuadMesh();
    auto big = std::make_shared<Mesh>("big");
    std::vector<glm::vec3> v(MeshRenderer::kMaxSettledBatchVertices + 3, glm::vec3(0));
    for (size_t i = 0; i < v.size(); ++i) v[i] = {static_cast<float>(i % 7) * 0.1f, static_cast<float>(i / 7) * 0.001f, 0};
    std::vector<uint32_t> idx;
    for (uint32_t i = 0; i + 2 < v.size(); i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
    big->SetVertices(v);
    big->SetTriangles(idx);
    auto a = UnlitMaterial(Color::Red()), b = UnlitMaterial(Color::Blue());
    AddQuad("a1", {-1, 0, 0}, quad, a);
    // Added between a1 and a2 on purpose: the two quads must still end up side by side in the
    // stream.
    AddQuad("big", {0, 0, 0}, big, a);
    AddQuad("a2", {1, 0, 0}, quad, a);
    AddQuad("b", {0, 1, 0}, quad, b);
    AddQuad("outside", {40, 0, 0}, quad, b);  // seen by the camera, not by the projector
    AddCamera({0, 0, -60});
    auto shadow = std::make_shared<Material>(Shader::Find("Zorbin/ProjectorMultiply"));
    GameObject& go = GameObject::Create("Projector");
    go.GetTransform().SetPosition({0, 0, -5});
    auto& projector = go.AddComponent<Projector>();
    projector.SetOrthographic(true);
    projector.SetOrthographicSize(3.0f);
    projector.SetMaterial(shadow);
    backend.Step(1 / 60.f);
    // The surfaces are also drawn with their own materials in this frame, so the projector's draws
    // are picked out by the shadow material.
    std::vector<DrawParams> projected;
    for (const auto& c : rec.device->Draws())
        if (c.material == shadow.get()) projected.push_back(c.draw);
    // Opaque order is a1, a2, big, b (a material's stream before its meshes drawn whole): a1
    // and a2 lie next to each other in the stream and share a draw, the big mesh is drawn alone
    // with its matrix, then b, so the shadow lands in the order the surfaces were drawn.
    ASSERT_EQ(projected.size(), 3u);
    EXPECT_EQ(projected[0].mesh, nullptr);
    EXPECT_EQ(projected[0].indexCount, 12u);
    EXPECT_EQ(projected[1].mesh, big.get());
    EXPECT_EQ(projected[2].mesh, nullptr);
    // Six indices are b alone, although the quad out of the projector's reach uses the same
    // material. The range starts 12 after that of a1 because a1 and a2 put 2 * 6 indices into the
    // stream and the big mesh put in none.
    EXPECT_EQ(projected[2].indexCount, 6u);
    EXPECT_EQ(projected[2].firstIndex, projected[0].firstIndex + 12u);
}

// By distance alone the quads at z = 9 and 8 would come first, as the farthest. Their layer and
// order outrank that, so only the two plain quads are sorted back to front: 5, then -1. The quad
// on the added layer comes last although its order was left unset and the other has order 3, which
// shows that the layer is compared before the order.
TEST(Batching, TransparentRenderersFollowSortingLayerThenOrderThenDistance) {
    RecordingScope rec;
    HeadlessBackend backend;
    const int front = SortingLayer::Add("BatchingTestFront");
    auto mesh = QuadMesh();
    // A separate material for each renderer keeps any two from sharing a draw and lets the
    // material pointer identify the renderer below.
    auto make = [&] {
        auto m = std::make_shared<Material>(Shader::Find("Zorbin/UnlitTransparent"));
        return m;
    };
    auto mNear = make(), mFar = make(), mOrdered = make(), mLayer = make();
    AddQuad("near", {0, 0, -1}, mesh, mNear);
    AddQuad("far", {0, 0, 5}, mesh, mFar);
    AddQuad("ordered", {0, 0, 8}, mesh, mOrdered).SetSortingOrder(3);
    AddQuad("layer", {0, 0, 9}, mesh, mLayer).SetSortingLayerID(front);
    AddCamera();
    backend.Step(1 / 60.f);
    const auto draws = rec.device->Draws();
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].material, mFar.get());
    EXPECT_EQ(draws[1].material, mNear.get());
    EXPECT_EQ(draws[2].material, mOrdered.get());
    EXPECT_EQ(draws[3].material, mLayer.get());
}

TEST(Batching, OwnMaterialCopyLeavesTheSharedOneAlone) {
    RecordingScope rec;
    HeadlessBackend backend;
    auto mesh = QuadMesh();
    auto shared = UnlitMaterial(Color::White());
    MeshRenderer& a = AddQuad("a", {0, 0, 0}, mesh, shared);
    AddQuad("b", {1, 0, 0}, mesh, shared);
    // The first call gives the renderer a copy in place of the shared material. From then on a and
    // b no longer match, so two quads that could have shared one draw need two.
    auto own = a.GetMaterial();
    own->SetColor(Color::Red());
    EXPECT_EQ(a.GetMaterial(), own);  // made once
    EXPECT_EQ(shared->GetColor(), Color::White());
    AddCamera();
    backend.Step(1 / 60.f);
    EXPECT_EQ(rec.device->Draws().size(), 2u);
}

TEST(Batching, InvalidMeshIsSkippedWithOneWarning) {
    HeadlessBackend backend;
    auto bad = std::make_shared<Mesh>("broken");
    const glm::vec3 v[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 points past the three vertices, which makes the whole mesh invalid.
    const uint32_t idx[] = {0, 1, 7};
    bad->SetVertices(v);
    bad->SetTriangles(idx);
    AddQuad("bad", {0, 0, 0}, bad, UnlitMaterial());
    AddCamera();
    LogCapture log;
    // Three frames meet the same broken mesh; one warning in total shows that it is reported once
    // and not once a frame.
    backend.RunFrames(3, 1 / 60.f);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "Mesh \"broken\" has indices or arrays that do not match its vertices; not drawn");
    EXPECT_EQ(RenderSystem::Get().LastDrawCalls(), 0);
}

// Writing arrays of unchanged size must reuse the memory, so the data pointers taken after the
// first fill still hold after ten rewrites. Since the pointers stay the same, the version number
// is what reveals new contents.
TEST(Batching, MeshRewrittenEveryFrameKeepsItsStorage) {
    Mesh mesh;
    std::vector<glm::vec3> v(64, glm::vec3(0));
    std::vector<Color32> c(64);
    std::vector<uint32_t> idx(96, 0);
    mesh.SetVertices(v);
    mesh.SetColors(c);
    mesh.SetTriangles(idx);
    const auto* vp = mesh.Vertices().data();
    const auto* cp = mesh.Colors().data();
    const auto* ip = mesh.Triangles().data();
    const uint32_t version = mesh.Version();
    for (int frame = 0; frame < 10; ++frame) {
        v[0].x = static_cast<float>(frame);
        mesh.SetVertices(v);
        mesh.SetColors(c);
        mesh.SetTriangles(idx);
    }
    EXPECT_EQ(mesh.Vertices().data(), vp);
    EXPECT_EQ(mesh.Colors().data(), cp);
    EXPECT_EQ(mesh.Triangles().data(), ip);
    EXPECT_GT(mesh.Version(), version);
    EXPECT_FLOAT_EQ(mesh.Vertices()[0].x, 9.0f);
}

// SetTriangles measures the vertices present at that moment, so vertices go in first. Writing
// vertices alone keeps the old box: its x maximum stays 2 after a vertex moves to 8, until
// RecalculateBounds is called. Code that only moves vertices has to make that call itself, or the
// bounds no longer enclose the mesh.
TEST(Batching, TrianglesRecomputeBoundsVerticesAloneDoNot) {
    Mesh mesh;
    const glm::vec3 a[] = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
    const uint32_t idx[] = {0, 1, 2};
    mesh.SetVertices(a);
    mesh.SetTriangles(idx);
    EXPECT_EQ(mesh.GetBounds().Max(), glm::vec3(2, 4, 0));
    const glm::vec3 b[] = {{0, 0, 0}, {8, 0, 0}, {0, 4, 0}};
    mesh.SetVertices(b);
    EXPECT_EQ(mesh.GetBounds().Max(), glm::vec3(2, 4, 0));
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Max(), glm::vec3(8, 4, 0));
}

}  // namespace
}  // namespace zorbin
