/*
 * Plays the game's sound effects through a test rig and checks what is heard, by reading the
 * sources' output samples. The clips hold constant values, so a sample gives the gain directly,
 * and overlapping clips add up. Player events go in through PlayerSounds or straight to
 * GameSoundManager, then a few frames on the headless clock let the mixer run before the output is
 * read. Volume, pausing, fades and the link to the level state are tested on the same rig.
 */
#include <cmath>

#include "AudioFixture.h"
#include "SoundRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundController.h"
#include "game/audio/MusicManager.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/PlayerSounds.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/audio/SkatingSoundController.h"
#include "game/data/LocalSettings.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/GroundedCheck.h"

namespace zorbin::test {
namespace {

// The base class has already started the runtime when this constructor builds the rig, and rig is
// destroyed before the base shuts the runtime down. The raw pointers are shortcuts to the rig's
// objects and own nothing.
class GameSoundsTest : public AudioFixture {
protected:
    GameSoundsTest() {
        rig.Build();
        GameObject& p = GameObject::Create("Player");
        playerSounds = &p.AddComponent<PlayerSounds>();
        // Past the pickers' minimum interval since the level started.
        Frames(6);
        manager = rig.manager;
        main = rig.main;
        flying = rig.flying;
        flyingSource = rig.flyingSource;
        coin = rig.coin;
        coinSource = rig.coinSource;
        skating = rig.skating;
        skatingSource = rig.skatingSource;
    }

    // What the main source puts out over the frame after `play`.
    float HeardAfter(const std::function<void()>& play) {
        Frames(4);  // earlier sounds have ended and the pickers are free again
        play();
        // The mixer advances with the frame clock, so a sound started by play() can't be read
        // until a frame has passed.
        Frames(1);
        return Heard(*main);
    }

    SoundRig rig;
    GameSoundManager* manager;
    AudioSource* main;
    FlyingSoundController* flying;
    AudioSource* flyingSource;
    PitchIncreasingSoundController* coin;
    AudioSource* coinSource;
    SkatingSoundController* skating;
    AudioSource* skatingSource;
    PlayerSounds* playerSounds;
};

// The speed that counts is the part of the velocity that runs into the surface. On the wall, {-2,
// 7} counts as 2, because the 7 runs along it. The steep slope still gives a landing while the
// upright wall gives a body hit.
TEST_F(GameSoundsTest, LandingsAndBodyHitsFollowTheSpeedAlongTheNormal) {
    using Kind = PlayerSounds::Impact::KindEnum;
    const glm::vec2 floor(0, 1), wall(1, 0), ceiling(0, -1);
    const glm::vec2 slope79(std::sin(glm::radians(79.0f)), std::cos(glm::radians(79.0f)));
    struct Case {
        glm::vec2 normal, velocity;
        Kind kind;
        float heard;  // the clip's volume on the main source
    };
    // A floor speed of 2 is silent, 3 gives a gain of 0.36 and 5 gives full gain. Body hits reach
    // full gain sooner, at a speed of 2. A landing at full gain is heard at 0.7 and a body hit at
    // 0.5.
    const Case cases[] = {
        {floor, {4, -2}, Kind::None, 0.0f},
        {floor, {0, -3}, Kind::Landing, 0.36f * 0.7f},
        {floor, {0, -5}, Kind::Landing, 0.7f},
        {slope79, slope79 * -3.0f, Kind::Landing, 0.252f},
        {wall, {-1, 0}, Kind::BodyHit, 0.36f * 0.5f},
        {wall, {-2, 7}, Kind::BodyHit, 0.5f},
        {ceiling, {0, 6}, Kind::BodyHit, 0.5f},
        {{0, 0}, {0, -9}, Kind::None, 0.0f},  // no ground normal: no speed along it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "normal " << c.normal.x << "," << c.normal.y << " v " << c.velocity.y);
        const auto impact = PlayerSounds::ImpactFor(c.normal, c.velocity);
        EXPECT_EQ(impact.kind, c.kind);
        // With Kind::None nothing is played, so the expected 0 also shows that the previous case's
        // sound has ended.
        const float heard = HeardAfter([&] {
            if (impact.kind == Kind::Landing) manager->PlayLanding(impact.gain);
            if (impact.kind == Kind::BodyHit) manager->PlayBodyHit(impact.gain);
        });
        EXPECT_NEAR(heard, c.heard, 1e-4f);
    }
}

TEST_F(GameSoundsTest, JumpsChooseTheirSoundAndRestartTheWhooshAtANewPitch) {
    struct Case {
        int jumpsSinceGrounded;
        float heard;
    };
    // The player here touches nothing: a first jump comes from nowhere.
    std::vector<float> pitches;
    // A count of 0 is the first jump, heard at 0.3, and a count of 1 is the jump after it, heard
    // at 0.2.
    for (const Case& c : {Case{1, 0.2f}, Case{0, 0.3f}, Case{1, 0.2f}}) {
        SCOPED_TRACE(c.jumpsSinceGrounded);
        const float heard = HeardAfter([&] { playerSounds->HandlePlayerDidJumpEvent(c.jumpsSinceGrounded); });
        EXPECT_NEAR(heard, c.heard, 1e-4f);
        EXPECT_TRUE(flying->Flying());
        EXPECT_TRUE(flyingSource->IsPlaying());
        EXPECT_NEAR(Heard(*flyingSource), 0.1f, 1e-4f);  // the whoosh at 0.1
        pitches.push_back(flyingSource->Pitch());
        EXPECT_GE(pitches.back(), 0.9f);
        EXPECT_LE(pitches.back(), 1.1f);
    }
    // Just neighbouring jumps are compared, so the first and third may share a pitch.
    EXPECT_NE(pitches[0], pitches[1]);
    EXPECT_NE(pitches[1], pitches[2]);
    playerSounds->HandlePlayerDidFinishJumpEvent();
    EXPECT_FALSE(flying->Flying());
}

TEST_F(GameSoundsTest, TheWhooshFadesOnRealTimeEvenWhenTimeStands) {
    manager->StartFlyingSound();
    Frames(1);
    // Stops scaled game time, while each frame still advances the real clock by 1/60 s.
    Time::SetTimeScale(0.0f);
    manager->StopFlyingSound();
    // The gain loses 8/60 of itself a frame and the source stops below 0.05: 21 frames.
    Frames(20);
    EXPECT_TRUE(flyingSource->IsPlaying());
    // After 20 frames the gain is 0.8667 to the 20th, about 0.057, which is still above 0.05. The
    // next frame brings it to about 0.0496, and the source stops.
    EXPECT_NEAR(flying->Gain(), std::pow(1.0f - 8.0f / 60.0f, 20.0f), 1e-4f);
    EXPECT_NEAR(flyingSource->Volume(), flying->Gain(), 1e-6f);
    Frames(1);
    EXPECT_FALSE(flyingSource->IsPlaying());
}

TEST_F(GameSoundsTest, FootstepsCloserThanTheirIntervalPlayOnce) {
    Frames(4);
    manager->PlayStepSound();
    // Short frames of 0.01 s, because a normal frame of 0.017 s is too coarse to place a step
    // inside the interval.
    Frames(1, 0.01f);
    // The level of a step varies between 0.1 and 0.3, so the later checks compare with this
    // reading and not with a fixed number.
    const float first = Heard(*main);
    EXPECT_GE(first, 0.1f - 1e-5f);
    EXPECT_LE(first, 0.3f + 1e-5f);
    manager->PlayStepSound();  // 0.01 s later: refused
    Frames(1, 0.01f);
    EXPECT_FLOAT_EQ(Heard(*main), first);
    Frames(1, 0.01f);
    manager->PlayStepSound();  // 0.03 s after the first: plays over it
    Frames(1, 0.01f);
    // Both clips now sound together, and the second adds at least the minimum step level of 0.1.
    EXPECT_GT(Heard(*main), first + 0.1f - 1e-5f);
}

TEST_F(GameSoundsTest, CoinsInQuickSuccessionClimbAndAPauseStartsAgain) {
    // Coins at 0.0, 0.3, 0.6 and 1.2 s.
    const float expected[] = {1.0f, 1.1f, 1.2f, 1.0f};
    // Counted in frames of 0.1 s. A gap of 0.3 s continues the climb by 0.1 in pitch, and a gap of
    // 0.6 s drops it back to 1.0.
    const int gapFrames[] = {0, 3, 3, 6};
    for (int i = 0; i < 4; ++i) {
        Frames(gapFrames[i], 0.1f);
        manager->PlayCoinPickupSound();
        EXPECT_NEAR(coinSource->Pitch(), expected[i], 1e-5f) << "coin " << i;
    }
}

TEST_F(GameSoundsTest, TheSoundVolumeReachesEverySourceAtOnce) {
    manager->StartFlyingSound();
    manager->StartSkatingSound();
    // Half a second lets the skating sound fade in close to its full level before the volume
    // changes.
    Frames(30);
    LocalSettings::SetSoundVolume(0.5f);
    // Read before another frame runs, so the setting must reach the controllers and the main and
    // coin sources within the setter call. The flying and skating sources are checked one frame
    // later.
    EXPECT_FLOAT_EQ(main->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(flying->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(skating->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(coinSource->Volume(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(flyingSource->Volume(), 0.5f);  // flying: gain 1
    // 0.8 is the skating sound's own full level. The tolerance is wider because its fade may not
    // have quite reached it.
    EXPECT_NEAR(skatingSource->Volume(), 0.5f * 0.8f, 1e-3f);
}

TEST_F(GameSoundsTest, PausingHoldsTheEffectsButNotTheCoinChime) {
    // The whole test lasts about one second, so a five-second clip can't end by itself and be
    // mistaken for a paused one.
    main->PlayOneShot(Level(5.0f));
    manager->StartFlyingSound();
    manager->StartSkatingSound();
    coinSource->PlayOneShot(Level(5.0f));
    Frames(2);
    manager->PauseAllSounds();
    EXPECT_FALSE(main->IsPlaying());
    EXPECT_FALSE(flyingSource->IsPlaying());
    EXPECT_FALSE(skatingSource->IsPlaying());
    EXPECT_FALSE(flying->Enabled());
    EXPECT_FALSE(skating->Enabled());
    EXPECT_TRUE(coinSource->IsPlaying());
    // Asked to stop while paused: the request is kept, but the gain must not move until the
    // controller is enabled again.
    manager->StopFlyingSound();
    const float gain = flying->Gain();
    Frames(30);
    EXPECT_EQ(flying->Gain(), gain);  // the fade waits too
    manager->ResumeAllSounds();
    EXPECT_TRUE(main->IsPlaying());
    EXPECT_TRUE(flyingSource->IsPlaying());
    EXPECT_TRUE(skatingSource->IsPlaying());
    EXPECT_TRUE(flying->Enabled() && skating->Enabled());
    // More than the 21 frames the fade needs, so the stop requested during the pause has now run
    // its course.
    Frames(30);
    EXPECT_FALSE(flyingSource->IsPlaying());
}

TEST_F(GameSoundsTest, ASkatePickedUpInTheAirSkatesFromTheNextLanding) {
    // The 0.8 heard is the pickup sound. The skating start that follows is remembered without
    // starting the loop.
    const float heard = HeardAfter([&] {
        playerSounds->HandleSpeedUpWasPickedUpEvent(SpeedUpPickup::SpeedUpPickupTypeEnum::Skate);
        playerSounds->HandleSkatingDidStartEvent();  // not grounded
    });
    EXPECT_NEAR(heard, 0.8f, 1e-4f);
    EXPECT_FALSE(skating->Skating());
    playerSounds->HandleGroundCollisionEnterEvent(CastHitInfo2D{}, {0, -1}, 1);
    EXPECT_TRUE(skating->Skating());
    EXPECT_TRUE(skatingSource->IsPlaying());
    // Leaving the ground silences the loop but keeps the skating state, so the next landing starts
    // it again. The finish event clears both.
    playerSounds->HandleNotGroundedEvent();
    EXPECT_FALSE(skating->Skating());
    playerSounds->HandleGroundCollisionEnterEvent(CastHitInfo2D{}, {0, -1}, 1);
    EXPECT_TRUE(skating->Skating());
    playerSounds->HandleSkatingDidFinishEvent();
    EXPECT_FALSE(skating->Skating());
    EXPECT_FALSE(playerSounds->Skating());
}

TEST_F(GameSoundsTest, TheStartingColourIsSilentAndSwitchesPlayTheirOwnClip) {
    // The two values tell the clips apart: at a volume of 0.15 they are heard as 0.15 and 0.075. A
    // length of 0.03 s outlasts the one frame before the reading, yet ends within the four frames
    // before the next sound.
    const AudioClipPtr blue = Level(0.03f, 1.0f), other = Level(0.03f, 0.5f);
    manager->_colorSwitchAudioClips = {blue, other};
    EXPECT_EQ(HeardAfter([&] { playerSounds->HandlePlayerColorDidChangeEvent(ZorbinColor::Red, true); }), 0.0f);
    EXPECT_NEAR(HeardAfter([&] { playerSounds->HandlePlayerColorDidChangeEvent(ZorbinColor::Blue, false); }), 0.15f, 1e-4f);
    EXPECT_NEAR(HeardAfter([&] { playerSounds->HandlePlayerColorDidChangeEvent(ZorbinColor::Red, false); }), 0.075f, 1e-4f);
}

TEST_F(GameSoundsTest, ALongSoundFadesInToItsShareAndKeepsItWhenTheSettingChanges) {
    LocalSettings::SetSoundVolume(0.8f);
    GameObject& go = GameObject::Create("Jingle");
    // Kept inactive while the fields are filled in, so that the automatic start finds its source
    // and clip in place.
    go.SetActive(false);
    auto& player = go.AddComponent<SingleLongSoundPlayer>();
    auto& source = go.AddComponent<AudioSource>();
    player._audioSource = &source;
    player._audioClip = Level(10.0f);
    player._volume = 0.5f;
    player._autoStart = true;
    go.SetActive(true);
    EXPECT_EQ(source.Volume(), 0.0f);
    Frames(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_LT(source.Volume(), 0.4f);
    Frames(60);
    // The target is the player's own 0.5 times the setting of 0.8. If the later change to 1.0 were
    // followed, the volume would become 0.5.
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    LocalSettings::SetSoundVolume(1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    player.StopSound();
    Frames(60);
    EXPECT_EQ(source.Volume(), 0.0f);
    // About two of the clip's ten seconds have passed, so it is the fade-out that stopped the
    // source.
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(GameSoundsTest, TheLevelStatePausesTheEffectsButNotTheMusicAndLeavingEndsBoth) {
    using State = GameplayManager::GameStateEnum;
    MusicManager* music = MusicManager::Instance();
    music->FadeToMusic(Level(60.0f), 1.0f, true, false);
    GameObject& go = GameObject::Create("Gameplay");
    // Activated after the controller has its gameplay manager, so the reference is set before
    // either component starts.
    go.SetActive(false);
    auto& gameplay = go.AddComponent<GameplayManager>();
    go.AddComponent<GameSoundController>()._gameplayManager = &gameplay;
    go.SetActive(true);
    main->PlayOneShot(Level(5.0f));
    manager->StartFlyingSound();
    Frames(5);
    gameplay.SetGameState(State::Paused);
    EXPECT_FALSE(main->IsPlaying());
    EXPECT_FALSE(flying->Enabled());
    EXPECT_TRUE(music->Source()->IsPlaying());
    gameplay.SetGameState(State::Playing);
    EXPECT_TRUE(main->IsPlaying());
    EXPECT_TRUE(flying->Enabled());
    // Leaving ends both kinds of sound within the state change, as no frame runs before the
    // checks. The music manager also lets go of its current clip.
    gameplay.SetGameState(State::OutTransition);
    EXPECT_FALSE(flying->Flying());
    EXPECT_FALSE(music->Source()->IsPlaying());
    EXPECT_FALSE(music->CurrentMusicAudioClip());
}

}  // namespace
}  // namespace zorbin::test
