#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "engine/render/Camera.h"
#include "game/art/PlatformArt.h"
#include "game/effects/FinishEffect.h"
#include "game/effects/MainEffect.h"
#include "game/gameplay/GameCameraFollow.h"

namespace zorbin::test {
namespace {

// Through the whole finish presentation of a real level, the camera stays in front of the
// blocks (its near plane never reaches their front faces), keeps the zorbin a figure in the
// frame rather than a wall, and focuses where it looks.
TEST(FinishCamera, StaysOutOfTheBlocksAndKeepsTheZorbinInFrame) {
    FlowLevelDef def;
    def.finishX = 12.0f;
    FlowRun run(def);
    ASSERT_NE(run.Gm(), nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return run.Gm()->GameState() == GameplayManager::GameStateEnum::Finished; }, 600));
    GameObject* cameraGo = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cameraGo, nullptr);
    Camera* camera = cameraGo->GetComponent<Camera>();
    const float nearPlane = camera ? camera->NearClipPlane() : 0.3f;
    const float blockFront = PlatformArt::kDepth * 0.5f + 0.04f;  // front face and lip
    const FinishEffect* finish = run.Parts()->_finishEffect.Get();
    ASSERT_NE(finish, nullptr);
    const float closeUp = -finish->_closeUpOffset.z;
    const Handle<GameObject> eyeGo(cameraGo);
    float nearest = 1e9f, farthest = 0.0f;
    int frames = 0;
    for (; frames < 150; ++frames) {
        run.Run(1);
        if (!eyeGo.IsAlive() || !run.Body()) break;  // the level complete screen took over
        const glm::vec3 eye = cameraGo->GetTransform().Position();
        const glm::vec2 zorbin = run.Body()->Position();
        nearest = std::min(nearest, -eye.z);
        farthest = std::max(farthest, glm::length(glm::vec3(zorbin, 0.0f) - eye));
        ASSERT_LT(eye.z + nearPlane, -blockFront) << "frame " << frames;
    }
    EXPECT_GT(frames, 60) << "the presentation was seen";
    EXPECT_GE(nearest, FinishEffect::kMinCameraDistance - 1e-3f);
    EXPECT_LT(farthest, 12.0f) << "it still closes in";
    if (MainEffect* effect = eyeGo.IsAlive() ? cameraGo->GetComponent<MainEffect>() : nullptr) {
        EXPECT_FLOAT_EQ(effect->_focusOffset, closeUp);
    }
}

}  // namespace
}  // namespace zorbin::test
