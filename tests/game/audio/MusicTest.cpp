/*
 * Steps the music code frame by frame and checks volumes, positions and loudness against
 * worked-out rates. The first group drives MusicManager: a change of track fades the old one out,
 * swaps the clip at zero volume and fades the new one in, while the music setting scales the
 * result and can stop it. MusicStarter feeds tracks into that same manager. The second group puts
 * a MusicObserver beside an AudioSource, measures known waveforms through it, and follows the
 * values on to the RMSMove and SpectrumMover components that shift objects.
 */
#include <cmath>
#include <numbers>

#include "AudioFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/MusicManager.h"
#include "game/audio/MusicObserver.h"
#include "game/audio/MusicStarter.h"
#include "game/audio/RMSMove.h"
#include "game/audio/SpectrumMover.h"
#include "game/data/LocalSettings.h"

namespace zorbin::test {
namespace {

AudioClipPtr Track(float seconds, float value = 0.5f) { return AudioFixture::Level(seconds, value); }

// Full scale, period 100 samples.
AudioClipPtr Square(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    // Samples 0 to 49 are +1 and 50 to 99 are −1. Each sample squared is 1, so the RMS is 1
    // wherever the measured window falls.
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = (i / 50) % 2 ? -1.0f : 1.0f;
    return AudioClip::Create("square", std::move(s), 1, AudioMixer::kSampleRate);
}

class MusicTest : public AudioFixture {
protected:
    MusicTest() {
        // With the setting at 1 the source's volume equals the track volume, so a test can read
        // the fade from either.
        LocalSettings::SetMusicVolume(1.0f);
        music = MusicManager::Instance();
    }
    AudioSource& Source() { return *music->Source(); }
    // Frames until `done` holds; -1 when it never did.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is checked before a frame is stepped, so 0 means that it held already.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
    MusicManager* music;
};

TEST_F(MusicTest, ATrackChangeFadesOutInAnEighthOfASecondAndInOverHalfASecond) {
    const AudioClipPtr a = Track(60.0f), b = Track(60.0f);
    music->FadeToMusic(a, 1.0f, true, true);
    // The rise takes 30 frames, so 40 are enough to reach full volume before the change is asked
    // for.
    Frames(40);
    ASSERT_FLOAT_EQ(music->MusicTrackVolume(), 1.0f);
    music->FadeToMusic(b, 1.0f, true, true);
    // 8 per second: 0.125 s is 7.5 frames of 1/60 s.
    EXPECT_EQ(FramesUntil([&] { return music->CurrentMusicAudioClip() == b; }), 8);
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_TRUE(Source().Loop());
    // The start is drawn from the first half of the track; the extra 0.1 s allows for what has
    // played since the swap.
    EXPECT_LE(Source().Time(), b->Length() * 0.5f + 0.1f);
    // The frame that swaps the clip leaves the volume at 0 and the rise begins on the next one,
    // which is why the count below is exactly 30.
    EXPECT_EQ(music->MusicTrackVolume(), 0.0f);
    // 2 per second: full volume after 0.5 s.
    EXPECT_EQ(FramesUntil([&] { return music->MusicTrackVolume() >= 1.0f; }), 30);
    EXPECT_FLOAT_EQ(Source().Volume(), 1.0f);
}

TEST_F(MusicTest, NewTracksStartSomewhereInTheirFirstHalf) {
    const AudioClipPtr a = Track(60.0f), b = Track(60.0f);
    float earliest = 60.0f, latest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        // Alternating the two tracks makes each call a real change. The fourth argument asks for
        // the random start, the third for looping.
        music->FadeToMusic(i % 2 ? a : b, 1.0f, false, true);
        // Ten frames outlast the 8-frame fade-out, so the new clip is in place when its time is
        // read. They also last under 0.2 s, the slack allowed on the upper bound.
        Frames(10);
        earliest = std::min(earliest, Source().Time());
        latest = std::max(latest, Source().Time());
    }
    // The bounds are loose because the starts are random: if they spread evenly over 0 to 30 s,
    // all twelve landing above 20 s has a chance of (1/3)^12, about 1 in 530,000.
    EXPECT_LT(earliest, 20.0f);
    EXPECT_GT(latest, 10.0f);
    EXPECT_LE(latest, 30.0f + 0.2f);
    const AudioClipPtr c = Track(60.0f);
    music->FadeToMusic(c, 1.0f, false, false);
    Frames(10);
    EXPECT_LT(Source().Time(), 0.2f);
    EXPECT_FALSE(Source().Loop());
}

TEST_F(MusicTest, FadeToNothingStopsAtOnceAndTheNextTrackRisesFromSilence) {
    const AudioClipPtr a = Track(60.0f), b = Track(60.0f);
    music->FadeToMusic(a, 0.8f, true, false);
    Frames(60);
    music->FadeToNothing();
    // Checked before a frame is stepped: the clip is dropped inside the call, without a fade-out.
    EXPECT_FALSE(Source().Clip());
    EXPECT_FALSE(Source().IsPlaying());
    Frames(1);
    EXPECT_EQ(music->MusicTrackVolume(), 0.0f);
    music->FadeToMusic(b, 0.8f, true, false);
    // Nothing is playing, so there is no fade-out to wait for and the clip is assigned within one
    // frame.
    Frames(1);
    EXPECT_EQ(music->CurrentMusicAudioClip(), b);
    Frames(6);
    // The frame that assigned the clip left the volume at 0, so six frames of rise give 6 × 2/60 =
    // 0.2.
    EXPECT_NEAR(music->MusicTrackVolume(), 6 * 2.0f / 60.0f, 1e-4f);
    // A lowered target takes effect at once.
    music->FadeToMusic(b, 0.1f, true, false);
    Frames(1);
    EXPECT_FLOAT_EQ(music->MusicTrackVolume(), 0.1f);
}

TEST_F(MusicTest, TheMusicSettingSwitchesTheMusicOffAndOn) {
    const AudioClipPtr a = Track(60.0f), b = Track(60.0f);
    music->FadeToMusic(a, 1.0f, true, false);
    Frames(5);
    // 0.005 counts as off and 0.01 further down as on, so the switch lies between them. Both
    // changes act inside the setter, before a frame is stepped.
    LocalSettings::SetMusicVolume(0.005f);
    EXPECT_FALSE(Source().IsPlaying());
    music->FadeToMusic(b, 1.0f, true, false);
    Frames(20);
    EXPECT_EQ(music->CurrentMusicAudioClip(), b);  // assigned, not started
    EXPECT_FALSE(Source().IsPlaying());
    LocalSettings::SetMusicVolume(0.01f);
    EXPECT_TRUE(Source().IsPlaying());
    Frames(60);
    // After 60 frames the track volume is back at 1, so the source plays at 1 × 0.01.
    EXPECT_FLOAT_EQ(Source().Volume(), 0.01f);
}

TEST_F(MusicTest, AStarterLeavesRunningMusicOfItsOwnAlone) {
    const AudioClipPtr a = Track(60.0f), b = Track(60.0f), c = Track(60.0f);
    music->FadeToMusic(a, 1.0f, true, false);
    Frames(60);
    const float at = Source().Time();
    // The order of the passes matters: the first must leave track a running, and the second
    // replaces it.
    for (bool onlyIfNotPlaying : {true, false}) {
        GameObject& go = GameObject::Create("Starter");
        auto& starter = go.AddComponent<MusicStarter>();
        // The running track is second in the list, so a match at a later position also counts as
        // the starter's own music. The fields are set after AddComponent and are read on the
        // following frame.
        starter._musicAudioClips = onlyIfNotPlaying ? std::vector<AudioClipPtr>{b, a} : std::vector<AudioClipPtr>{c};
        starter._startOnlyIfNotAlreadyPlaying = onlyIfNotPlaying;
        Frames(1);
        if (onlyIfNotPlaying) {
            EXPECT_FALSE(music->NextMusicAudioClip());
            // The position moved on by just one frame, so the track was not restarted.
            EXPECT_NEAR(Source().Time(), at + 1.0f / 60.0f, 1e-3f);
        } else {
            // After one frame the old track is still fading out, so the new clip is waiting as the
            // next one.
            EXPECT_EQ(music->NextMusicAudioClip(), c);
        }
    }
}

// The observer is never handed the source; the two only share a game object.
class MusicObserverTest : public AudioFixture {
protected:
    MusicObserverTest() {
        GameObject& go = GameObject::Create("Music");
        source = &go.AddComponent<AudioSource>();
        observer = &go.AddComponent<MusicObserver>();
    }
    AudioSource* source;
    MusicObserver* observer;
};

TEST_F(MusicObserverTest, RmsOfSilenceIsZeroAndOfAFullScaleSquareOne) {
    Frames(3);
    EXPECT_EQ(observer->RMS(), 0.0f);
    source->SetClip(Square(48000));
    source->SetLoop(true);
    source->Play();
    Frames(2);
    EXPECT_NEAR(observer->RMS(), 1.0f, 1e-5f);
}

TEST_F(MusicObserverTest, FilteredRmsRisesAtTenAndFallsAtFourPerSecond) {
    // Each frame follows the loudness the frame measures (RMS between frames is that value).
    auto step = [&](float dt) {
        // Both values are taken before the frame, because they are the inputs of the filter step
        // that the frame performs.
        const float f = observer->FilteredRMS();
        const float r = observer->RMS();
        Frames(1, dt);
        return std::pair{f, r};
    };
    source->SetClip(Square(48000));
    source->SetLoop(true);
    source->Play();
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        auto [f, r] = step(kDt);
        ASSERT_NEAR(r, 1.0f, 1e-5f);
        // The step covers rate × dt of the remaining difference: from 0.4 towards 1 it adds 0.6 ×
        // 10/60 = 0.1.
        EXPECT_NEAR(observer->FilteredRMS(), f + (r - f) * 10.0f / 60.0f, 1e-5f);
    }
    // 10 × 0.2 = 2 would overshoot to twice the difference, so the share has to be capped at 1.
    step(0.2f);  // a long frame covers the whole difference
    EXPECT_NEAR(observer->FilteredRMS(), 1.0f, 1e-5f);
    source->Stop();
    Frames(2);
    for (int i = 0; i < 3; ++i) {
        auto [f, r] = step(kDt);
        ASSERT_EQ(r, 0.0f);
        EXPECT_NEAR(observer->FilteredRMS(), f * (1.0f - 4.0f / 60.0f), 1e-5f);
    }
}

TEST_F(MusicObserverTest, AtHalfTimeScaleTheMusicPlaysAtHalfPitch) {
    // 1500 Hz is bin 64 of the 2048-sample window under a 1024-bin spectrum.
    std::vector<float> s(48000);
    // One second holds exactly 1500 cycles, so the loop joins without a click that would smear the
    // spectrum.
    for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2.0 * std::numbers::pi * 1500.0 * i / 48000.0);
    source->SetClip(AudioClip::Create("tone", std::move(s), 1, 48000));
    source->SetLoop(true);
    source->Play();
    Time::SetTimeScale(0.5f);
    // Ten frames give about 8000 samples, more than the 2048 of the window, so nothing from before
    // the pitch change is left in it.
    Frames(10);
    EXPECT_FLOAT_EQ(source->Pitch(), 0.5f);
    const auto& spectrum = observer->Spectrum();
    ASSERT_EQ(spectrum.size(), 1024u);
    // At half pitch the tone is 750 Hz, and 750 × 2048 / 48000 = 32.
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 32);
}

TEST_F(MusicObserverTest, SceneryBobsWithTheLoudnessAndJittersWithTheWaveform) {
    GameObject& rock = GameObject::Create("Rock");
    rock.GetTransform().SetLocalPosition({2, 3, 0});
    auto& rms = rock.AddComponent<RMSMove>();
    rms._strengthBase = 2.0f;
    rms._max = 1.5f;
    GameObject& reed = GameObject::Create("Reed");
    auto& mover = reed.AddComponent<SpectrumMover>();
    mover._sampleNumber = 1023;
    mover._strength = 0.25f;
    source->SetClip(Level(10.0f, 0.6f));
    source->Play();
    // Two seconds let the filtered loudness settle at 0.6, and the 10 s clip is still playing by
    // then.
    Frames(120);
    // (0.6 + 0) × 2 = 1.2, under the cap; the reed holds the latest sample × 0.25.
    EXPECT_NEAR(rock.GetTransform().LocalPosition().y, 3.0f + 1.2f, 1e-3f);
    EXPECT_NEAR(rock.GetTransform().LocalPosition().x, 2.0f, 1e-6f);
    EXPECT_NEAR(reed.GetTransform().LocalPosition().y, 0.15f, 1e-5f);
    rms._offset = 0.5f;
    Frames(1);
    // (0.6 + 0.5) × 2 = 2.2 now exceeds the cap, so the rise stops at 1.5. It is added to the
    // starting height of 3, not to the previous frame's position.
    EXPECT_NEAR(rock.GetTransform().LocalPosition().y, 3.0f + 1.5f, 1e-3f);
}

}  // namespace
}  // namespace zorbin::test
