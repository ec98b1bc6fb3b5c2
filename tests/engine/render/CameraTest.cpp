/*
 * Checks the camera's conversions between world and screen, its aspect ratio, its replaceable
 * matrices and the order in which cameras are listed. Most tests only ask the camera for values;
 * the culling test steps whole frames, because a renderer's visibility is settled while a frame is
 * drawn. The screen size is global state, so tests that depend on it set it first.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RecordingDevice.h"
#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"

namespace zorbin {
namespace {

using namespace test;

// Compares each component with an absolute tolerance. A failure is reported at these lines, not at
// the caller's.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, ScreenPointsRoundTripForBothProjections) {
    HeadlessBackend backend;
    Screen::SetSize(1280, 720);
    Camera& cam = AddCamera({3, 1, -10});
    for (bool ortho : {false, true}) {
        cam.SetOrthographic(ortho);
        const glm::vec3 world(5.0f, 2.5f, 4.0f);
        const glm::vec3 screen = cam.WorldToScreenPoint(world);
        // Depth is measured along the view axis from the camera: 4 - (-10) = 14, the same for both
        // projections.
        EXPECT_NEAR(screen.z, 14.0f, 1e-3f);
        ExpectNear(cam.ScreenToWorldPoint(screen), world);
    }
    cam.SetOrthographic(false);
    // The point the camera looks at is the middle of the screen.
    ExpectNear(cam.WorldToScreenPoint({3, 1, 0}), {640, 360, 10});
}

TEST(Camera, AspectFollowsTheTargetUnlessSet) {
    HeadlessBackend backend;
    Screen::SetSize(1280, 720);
    Camera& cam = AddCamera();
    EXPECT_FLOAT_EQ(cam.Aspect(), 1280.0f / 720.0f);
    cam.SetTargetTexture(std::make_shared<RenderTexture>(256, 256, 16));
    EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
    cam.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    // The ratio goes back to the 256 x 256 target, not to the screen.
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
}

TEST(Camera, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
    HeadlessBackend backend;
    Camera& cam = AddCamera({0, 2, -10});
    // Camera-space plane y = -2 facing up (the world plane y = 0 seen from the camera).
    const glm::vec4 plane(0, 1, 0, 2);
    // A point lies on the plane when y + 2 = 0. Such points must land on depth -1 after the
    // divide, which is OpenGL's near plane, whatever their x and z. The point at y = 0 is on the
    // kept side and so comes out deeper.
    const glm::mat4 p = cam.CalculateObliqueMatrix(plane);
    for (const glm::vec3 onPlane : {glm::vec3(0, -2, -5), glm::vec3(3, -2, -20), glm::vec3(-4, -2, -8)}) {
        const glm::vec4 c = p * glm::vec4(onPlane, 1.0f);
        EXPECT_NEAR(c.z / c.w, -1.0f, 1e-4f);
    }
    const glm::vec4 above = p * glm::vec4(0, 0, -10, 1);
    EXPECT_GT(above.z / above.w, -1.0f);
}

TEST(Camera, WrittenMatricesDriveCullingUntilReset) {
    RecordingScope rec;
    HeadlessBackend backend;
    MeshRenderer& quad = AddQuad("q", {50, 0, 0}, QuadMesh(), UnlitMaterial());
    Camera& cam = AddCamera({0, 0, -10});
    backend.Step(1 / 60.f);
    EXPECT_FALSE(quad.IsVisible());
    // Look from x = 50 through the matrix alone.
    cam.SetWorldToCameraMatrix(glm::scale(glm::mat4(1), {1, 1, -1}) *
                               glm::inverse(glm::translate(glm::mat4(1), {50, 0, -10})));
    backend.Step(1 / 60.f);
    EXPECT_TRUE(quad.IsVisible());
    EXPECT_NEAR(cam.ViewPosition().x, 50.0f, 1e-4f);
    cam.ResetWorldToCameraMatrix();
    backend.Step(1 / 60.f);
    EXPECT_FALSE(quad.IsVisible());
}

TEST(Camera, RenderOrderFollowsDepthAndMainIsTheTaggedOne) {
    HeadlessBackend backend;
    Camera& a = AddCamera({0, 0, -10}, "Untagged");
    Camera& b = AddCamera({0, 0, -10}, "MainCamera");
    Camera& c = AddCamera({0, 0, -10}, "Untagged");
    a.SetDepth(5);
    c.SetDepth(-3);
    std::vector<Camera*> all;
    Camera::AllCameras(all);
    // b keeps its default depth, which falls between -3 and 5.
    EXPECT_EQ(all, (std::vector<Camera*>{&c, &b, &a}));
    EXPECT_EQ(Camera::Main(), &b);
    b.SetEnabled(false);
    // With the tagged camera off there is no fallback to another enabled one.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace zorbin
