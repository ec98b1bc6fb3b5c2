/*
 * Covers three unrelated pieces used around scenes: a component that places a prefab copy, a
 * camera component that puts a texture on the screen, and a news client that reports no campaigns.
 * Each test makes its own HeadlessBackend before touching engine objects. The first two set up
 * components and look at the resulting transforms or blit counts, while the third calls static
 * functions and one callback event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/core/InstantiatePrefab.h"
#include "game/core/LastCamera.h"
#include "game/services/TarloNewsClient.h"

namespace zorbin {
namespace {

TEST(SceneFlowPieces, InstantiatePrefabPlacesTheCopyWhereItStands) {
    HeadlessBackend backend;
    Prefab::Register("PieceForTest", [](GameObject& root) { root.SetName("Piece"); });
    GameObject& parent = GameObject::Create("Parent");
    GameObject& spot = GameObject::Create("Spot");
    // The copy is made when the object becomes active, so it stays inactive until its transform
    // and _prefab are set.
    spot.SetActive(false);
    spot.GetTransform().SetParent(&parent.GetTransform(), false);
    spot.GetTransform().SetLocalPosition({1, 2, 3});
    spot.GetTransform().SetEulerAngles({0, 0, 30});
    spot.GetTransform().SetLocalScale({2, 2, 2});
    auto& placer = spot.AddComponent<InstantiatePrefab>();
    placer._prefab = "PieceForTest";
    spot.SetActive(true);
    GameObject* copy = placer.Instance();
    ASSERT_TRUE(copy);
    // The copy becomes a sibling of the spot, not its child. Under the same parent, equal local
    // values mean the same place in the world.
    EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), spot.GetTransform().LocalPosition());
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or −1;
    // abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(copy->GetTransform().LocalRotation(), spot.GetTransform().LocalRotation())), 1.0f,
                1e-5f);
    EXPECT_EQ(copy->GetTransform().LocalScale(), spot.GetTransform().LocalScale());
}

TEST(SceneFlowPieces, LastCameraPutsItsSourceOnTheScreenAfterEveryFrame) {
    HeadlessBackend backend;
    RenderSystem::Get();
    GameObject& go = GameObject::Create("LastCamera");
    go.AddComponent<Camera>();
    auto& last = go.AddComponent<LastCamera>();
    // The camera's own picture reaches the screen either way; the source comes on top.
    const auto blitsOverThreeFrames = [&] {
        // The counter keeps running, so the difference is taken around the frames, not the total.
        const uint32_t before = Graphics::BlitCount(&RenderTexture::Backbuffer());
        backend.RunFrames(3, 1.0f / 60.0f);
        return Graphics::BlitCount(&RenderTexture::Backbuffer()) - before;
    };
    // Measured with no source set, as the baseline. Comparing against it keeps the test
    // independent of how many blits the camera itself needs.
    const uint32_t without = blitsOverThreeFrames();
    last._sourceRenderTexture = std::make_shared<RenderTexture>(64, 64);
    // One extra blit per frame over three frames.
    EXPECT_EQ(blitsOverThreeFrames(), without + 3);
}

TEST(SceneFlowPieces, NewsClientAnswersAsIfThereWereNoCampaigns) {
    HeadlessBackend backend;
    // The call reports that nothing was shown, yet it is still counted as a request.
    EXPECT_FALSE(TarloNewsClient::ShowPushCampaign());
    EXPECT_EQ(TarloNewsClient::PushCampaignRequests(), 1);
    EXPECT_FALSE(TarloNewsClient::HasPushCampaign());
    EXPECT_EQ(TarloNewsClient::AvailableCampaignCount(), 0);
    EXPECT_EQ(TarloNewsClient::GetSupportResponseId(), -1);
    EXPECT_TRUE(TarloNewsClient::GetSupportIdentifier().empty());
    bool muted = false;
    // The subscription is kept in a named handle so that the listener stays attached for the
    // callback below. The lambda writes to a local variable, so it must not outlive this test.
    Subscription willShow = TarloNewsClient::OnWillShowCreative.Add([&](bool mute) { muted = mute; });
    TarloNewsClient::InternalWillShowCallback(true);
    TarloNewsClient::InternalDidDismissCallback(true);  // nobody listens: nothing happens
    willShow.Reset();
    // The flag was set while the listener was attached; the reset only detaches it.
    EXPECT_TRUE(muted);
}

}  // namespace
}  // namespace zorbin
