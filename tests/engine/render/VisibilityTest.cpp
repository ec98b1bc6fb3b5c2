/*
 * Checks when objects are told that they came into view or left it. Quads stand in a row so far
 * apart that a camera in front of one does not see its neighbours, and a probe on each quad keeps
 * the history of its messages. Tests move, mask or switch off cameras and renderers, step a frame
 * and compare the whole history, so a repeated or missing message shows up as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"

namespace zorbin {
namespace {

using namespace test;

// Keeps the messages in order, true for visible and false for invisible.
class VisibilityProbe final : public Component {
public:
    void OnBecameVisible() override { events.push_back(true); }
    void OnBecameInvisible() override { events.push_back(false); }
    std::vector<bool> events;
};

struct Row {
    MeshRenderer* quad[3];
    VisibilityProbe* probe[3];
};

Row MakeRow() {
    auto mesh = QuadMesh();
    auto mat = UnlitMaterial();
    Row row{};
    // Places the quads at x = 0, 30 and 60. The probe sits on the same object as the renderer
    // whose visibility it hears about.
    for (int i = 0; i < 3; ++i) {
        row.quad[i] = &AddQuad("q" + std::to_string(i), {30.0f * static_cast<float>(i), 0, 0}, mesh, mat);
        row.probe[i] = &row.quad[i]->GetGameObject().AddComponent<VisibilityProbe>();
    }
    return row;
}

TEST(Visibility, PanningCameraRaisesVisibleThenInvisibleOnce) {
    HeadlessBackend backend;
    Row row = MakeRow();
    Camera& cam = AddCamera({0, 0, -10});
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, std::vector<bool>{true});
    EXPECT_TRUE(row.probe[1]->events.empty());

    backend.RunFrames(3, 1 / 60.f);  // still in view: nothing new
    EXPECT_EQ(row.probe[0]->events.size(), 1u);

    cam.GetTransform().SetPosition({30, 0, -10});
    // One step delivers both changes: the first quad leaves the view and the second enters it.
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, (std::vector<bool>{true, false}));
    EXPECT_EQ(row.probe[1]->events, std::vector<bool>{true});
    EXPECT_TRUE(row.quad[1]->IsVisible());
    EXPECT_FALSE(row.quad[0]->IsVisible());

    cam.GetTransform().SetPosition({60, 0, -10});
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[1]->events, (std::vector<bool>{true, false}));
    EXPECT_EQ(row.probe[2]->events, std::vector<bool>{true});
}

TEST(Visibility, ReachesDisabledComponentsSoTheyCanWakeThemselves) {
    HeadlessBackend backend;
    Row row = MakeRow();
    row.probe[0]->SetEnabled(false);
    AddCamera();
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, std::vector<bool>{true});
}

TEST(Visibility, CullingMaskAndLayersDecide) {
    HeadlessBackend backend;
    Row row = MakeRow();
    row.quad[0]->GetGameObject().SetLayer(4);
    Camera& cam = AddCamera();
    // Clears bit 4 alone, so the quad on layer 4 is skipped although it stands in front of the
    // camera. Restoring all bits makes it visible without any movement.
    cam.SetCullingMask(~(1u << 4));
    backend.Step(1 / 60.f);
    EXPECT_TRUE(row.probe[0]->events.empty());
    cam.SetCullingMask(0xFFFFFFFFu);
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, std::vector<bool>{true});
}

TEST(Visibility, SwitchingTheRendererOffIsHeardButDeactivatingTheObjectIsNot) {
    HeadlessBackend backend;
    Row row = MakeRow();
    AddCamera();
    backend.Step(1 / 60.f);
    ASSERT_EQ(row.probe[0]->events.size(), 1u);

    row.quad[0]->SetEnabled(false);
    // The message arrives inside SetEnabled, with no frame in between. Switching on again is
    // different: visibility returns only with the next step.
    EXPECT_EQ(row.probe[0]->events, (std::vector<bool>{true, false}));
    row.quad[0]->SetEnabled(true);
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, (std::vector<bool>{true, false, true}));

    row.quad[0]->GetGameObject().SetActive(false);
    // Deactivation sends nothing, so the count stays at 3. After reactivation a second true
    // follows the first with no false between them, and handlers can't rely on the messages
    // alternating.
    EXPECT_EQ(row.probe[0]->events.size(), 3u);
    backend.Step(1 / 60.f);
    row.quad[0]->GetGameObject().SetActive(true);
    backend.Step(1 / 60.f);
    // Back in view after reactivation: seen again.
    EXPECT_EQ(row.probe[0]->events, (std::vector<bool>{true, false, true, true}));
}

TEST(Visibility, WithoutAnyCameraNothingIsVisible) {
    HeadlessBackend backend;
    Row row = MakeRow();
    backend.RunFrames(2, 1 / 60.f);
    EXPECT_TRUE(row.probe[0]->events.empty());
}

TEST(Visibility, OneCameraSeeingItIsEnough) {
    HeadlessBackend backend;
    Row row = MakeRow();
    AddCamera({0, 0, -10});
    Camera& second = AddCamera({30, 0, -10}, "Untagged");
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, std::vector<bool>{true});
    EXPECT_EQ(row.probe[1]->events, std::vector<bool>{true});
    // The first quad is still seen by the other camera and hears nothing new. The second quad was
    // seen by this camera alone, so it turns invisible.
    second.SetEnabled(false);
    backend.Step(1 / 60.f);
    EXPECT_EQ(row.probe[0]->events, std::vector<bool>{true});
    EXPECT_EQ(row.probe[1]->events, (std::vector<bool>{true, false}));
}

TEST(Visibility, WillRenderObjectRunsPerCameraBeforeItDraws) {
    HeadlessBackend backend;
    Row row = MakeRow();
    Camera& a = AddCamera({0, 0, -10});
    Camera& b = AddCamera({1, 0, -10}, "Untagged");
    // Camera b is created later, so the order expected below comes from the depth and not from
    // creation.
    b.SetDepth(-1);  // renders first
    // Declared before the subscription, so it outlives the handler object that refers to it.
    std::vector<Camera*> seen;
    const Subscription willRenderObject = row.quad[0]->WillRenderObjectEvent.Add([&](Camera& c) { seen.push_back(&c); });
    backend.Step(1 / 60.f);
    EXPECT_EQ(seen, (std::vector<Camera*>{&b, &a}));
}

}  // namespace
}  // namespace zorbin
