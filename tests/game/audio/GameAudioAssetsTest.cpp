/*
 * Checks the built audio content against the code that asks for it by name. One test builds the
 * real sound manager and looks for empty clip slots, wrong variant counts and logged warnings. The
 * other decodes each music track in full and measures the jump at its loop point.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameAudioAssets.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SkatingSoundController.h"

namespace zorbin::test {
namespace {

// The synthesised content the build wrote is what the scenes ask for.
TEST_F(AudioFixture, TheSoundRigFindsEveryClipItNames) {
    // Must exist before the manager is built, as the warnings checked at the end are those logged
    // while clips are looked up.
    LogCapture log;
    GameSoundManager& m = GameAudioAssets::CreateGameSoundManager();
    for (const AudioClipPtr* c : {&m._jumpStartAudioClip, &m._doubleJumpAudioClip, &m._jumpFromNowhereAudioClip,
                                  &m._deathAudioClip, &m._finishAudioClip, &m._skatePickupAudioClip,
                                  &m._boltPickupAudioClip, &m._bodyHitAudioClip})
        EXPECT_TRUE(*c);
    EXPECT_EQ(m._stepAudioClips.size(), 4u);
    EXPECT_EQ(m._landingAudioClips.size(), 3u);
    EXPECT_EQ(m._crystalPickupAudioClips.size(), 3u);
    EXPECT_EQ(m._lateColorSwitchAudioClips.size(), 2u);
    // An ASSERT, because the next line indexes both entries.
    ASSERT_EQ(m._colorSwitchAudioClips.size(), 2u);
    EXPECT_TRUE(m._colorSwitchAudioClips[0] && m._colorSwitchAudioClips[1]);
    EXPECT_EQ(m._coinSoundController->_audioClips.size(), 2u);
    EXPECT_TRUE(m._flyingSoundController->_flyingAudioClip);
    EXPECT_TRUE(m._skatingSoundController->_audioSource->Clip());
    EXPECT_TRUE(m._skatingSoundController->_audioSource->Loop());
    EXPECT_EQ(GameAudioAssets::Clip("Fireworks")->Channels(), 2);
    EXPECT_FALSE(GameAudioAssets::Clip("Fireworks")->IsStreamed());  // the longest effect stays decoded
    EXPECT_TRUE(GameAudioAssets::Clip("FinishedJingle"));
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(AudioFixture, EveryMusicTrackRunsOverAMinuteAndLoopsWithoutAStep) {
    for (const std::string& name :
         {std::string(GameAudioAssets::kMenuMusic), GameAudioAssets::WorldMusic(0), GameAudioAssets::WorldMusic(1)}) {
        SCOPED_TRACE(name);
        AudioClipPtr clip = AudioClipLibrary::Load(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 48000);
        EXPECT_GE(clip->Length(), 60.0f);
        EXPECT_TRUE(clip->IsStreamed());
        // The jump from the last frame to the first is no bigger than the track's usual steps.
        const int n = clip->Samples();
        // Samples() counts frames, and each stereo frame holds two interleaved floats. At 48000 Hz
        // a minute is 2,880,000 frames, or 5,760,000 floats.
        std::vector<float> samples(static_cast<size_t>(n) * 2);
        std::string error;
        ASSERT_TRUE(clip->ReadFrames(0, samples, error)) << error;
        const float* d = samples.data();
        double sum = 0;
        // The even indices are the first channel, so the second one isn't measured. The sum is a
        // double because millions of tiny steps would lose precision in a float.
        for (int i = 1; i < n; ++i) sum += std::fabs(d[2 * i] - d[2 * (i - 1)]);
        const double seam = std::fabs(d[0] - d[2 * (n - 1)]);
        // There are n - 1 steps inside the track, so the limit is ten times their mean: with a
        // mean step of 0.01, a seam of 0.1 or more fails.
        EXPECT_LT(seam, 10.0 * sum / (n - 1));
    }
    // World 2 shares world 0's track, so the loop above has no need to load it.
    EXPECT_EQ(GameAudioAssets::WorldMusic(2), GameAudioAssets::WorldMusic(0));
}

}  // namespace
}  // namespace zorbin::test
