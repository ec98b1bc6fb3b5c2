#include "SoundRig.h"
#include "game/audio/PlayerSounds.h"
#include "game/gameplay/GroundedCheck.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace zorbin::test {
namespace {

float Heard(const AudioSource& source) {
    float last[1];
    source.GetOutputData(last, 0);
    return last[0];
}

// The zorbin in a real level, jumping on scripted touches, with its sounds on the rig.
TEST(PlayerSoundsLevelTest, AGroundJumpAnAirJumpAndTheLandingSoundAsTheyShould) {
    LevelRun run(Level(Box(50, 0.25f, 100, 0.5f, "BlueGround")));
    ASSERT_NE(run.player, nullptr);
    SoundRig rig;
    rig.Build();
    run.player->GetGameObject().AddComponent<PlayerSounds>();
    auto* ground = run.player->GetComponent<GroundedCheck>();
    ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
    run.Run(20);
    EXPECT_FALSE(rig.flying->Flying());

    run.JumpDown(run.Frame());
    run.JumpUp(run.Frame() + 4);
    ASSERT_TRUE(run.RunUntil([&] { return rig.flying->Flying(); }, 10));
    EXPECT_NEAR(Heard(*rig.main), 0.4f, 1e-4f);  // the jump start
    const float firstPitch = rig.flyingSource->Pitch();
    run.Run(10);
    EXPECT_FALSE(ground->IsGrounded());

    run.JumpDown(run.Frame());
    run.JumpUp(run.Frame() + 4);
    ASSERT_TRUE(run.RunUntil([&] { return rig.flyingSource->Pitch() != firstPitch; }, 10));
    EXPECT_NEAR(Heard(*rig.main), 0.2f, 1e-4f);  // the double jump
    EXPECT_TRUE(rig.flying->Flying());

    ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 300));
    EXPECT_FALSE(rig.flying->Flying());  // the landing ends the whoosh
    run.Run(30);
    EXPECT_FALSE(rig.flyingSource->IsPlaying());
}

}  // namespace
}  // namespace zorbin::test
