/*
 * Drives an AudioMixer directly, so each test decides how many frames pass between two calls.
 * Sources made by the mixer are given clips or one-shots, Render pulls interleaved stereo out, and
 * the samples are compared with values worked out by hand. The order of control calls and renders
 * is the timeline of a test, since voices move on as frames are mixed. One test uses Advance
 * instead, which turns seconds into frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "TestClips.h"
#include "engine/audio/MixerSource.h"
#include "engine/core/Log.h"

namespace zorbin {
namespace {

using testclips::Constant;
using testclips::Render;
using testclips::Sine;

class MixerTest : public ::testing::Test {
protected:
    AudioMixer mixer;
    // Members are destroyed in reverse order, so the source goes before the mixer that made it;
    // keep it declared below.
    std::unique_ptr<MixerSource> source = mixer.CreateSource();
};

TEST_F(MixerTest, OneShotsOverlapAndSumUnderTheSourceVolume) {
    source->SetVolume(0.5f);
    source->PlayOneShot(Constant(0.4f, 1000), 1.0f);
    // The first one-shot has 800 of its 1000 frames left when the second joins, so the next 800
    // frames hold both: 0.4 and 0.2 * 2.0, halved by the source volume.
    Render(mixer, 200);
    source->PlayOneShot(Constant(0.2f, 2000, 2), 2.0f);  // stereo, scale above 1 amplifies
    auto both = Render(mixer, 800);
    for (float v : both) ASSERT_NEAR(v, 0.5f * (0.4f + 0.4f), 1e-6f);
    auto second = Render(mixer, 1000);  // the first has ended
    for (float v : second) ASSERT_NEAR(v, 0.5f * 0.4f, 1e-6f);
    EXPECT_TRUE(source->IsPlaying());
    // 1800 of the second one-shot's 2000 frames have been mixed, so 300 more run past its end.
    Render(mixer, 300);
    EXPECT_FALSE(source->IsPlaying());
    for (float v : Render(mixer, 64)) ASSERT_EQ(v, 0.0f);
}

TEST_F(MixerTest, SourcesSumAndTheMasterVolumeScalesTheMix) {
    auto other = mixer.CreateSource();
    source->PlayOneShot(Constant(0.3f, 4000));
    other->PlayOneShot(Constant(0.2f, 4000));
    mixer.SetMasterVolume(0.5f);
    // (0.3 + 0.2) * 0.5 = 0.25.
    for (float v : Render(mixer, 512)) ASSERT_NEAR(v, 0.25f, 1e-6f);
    // The source's own output is before the master volume.
    float left[16];
    source->GetOutputData(left, 0);
    EXPECT_NEAR(left[15], 0.3f, 1e-6f);
}

TEST_F(MixerTest, PitchHalfHalvesATonesFrequency) {
    // 1500 Hz sits on bin 64 of a 2048-sample window; at pitch 0.5 it must move to bin 32.
    source->SetClip(Sine(1500.0, 48000));
    source->SetLoop(true);
    source->SetPitch(0.5f);
    source->Play();
    // At half speed 4096 mixed frames use up 2048 clip frames, about 0.043 s of Time, and they
    // more than fill the 2048-sample window behind the 1024 bins.
    Render(mixer, 4096);
    std::vector<float> spectrum(1024);
    ASSERT_TRUE(source->GetSpectrumData(spectrum, 0, FFTWindow::Triangle));
    const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
    EXPECT_EQ(peak, 32);
    EXPECT_NEAR(source->Time(), 4096 * 0.5 / 48000.0, 1e-4);
}

TEST_F(MixerTest, ALoopIsSeamlessAtAnyPitch) {
    // 480 Hz: exactly 100 samples a cycle, so a 4800-frame clip loops onto itself.
    const double hz = 480.0;
    for (float pitch : {1.0f, 1.37f, 0.61f}) {
        SCOPED_TRACE(pitch);
        // A fresh mixer and source for each pitch start the tone at phase zero, which the ideal
        // curve below assumes.
        AudioMixer m;
        auto s = m.CreateSource();
        s->SetClip(Sine(hz, 4800, 0.5f));  // below the limiter's ceiling
        s->SetLoop(true);
        s->SetPitch(pitch);
        s->Play();
        // 14400 output frames read 19728 clip frames at pitch 1.37, which wraps four times, and
        // 8784 at 0.61, which wraps once. The ideal sine knows nothing of the wraps, so a jump at
        // the seam shows up as error.
        const int frames = 4800 * 3;
        auto out = Render(m, frames);
        double worst = 0.0;
        for (int i = 0; i < frames; ++i) {
            const double ideal = std::sin(2.0 * std::numbers::pi * hz * pitch * i / 48000.0);
            worst = std::max(worst, std::fabs(out[static_cast<size_t>(2 * i)] - 0.5 * ideal));
        }
        EXPECT_LT(worst, 2e-3);
        EXPECT_TRUE(s->IsPlaying());
    }
}

TEST_F(MixerTest, PauseHoldsThePlaceAndPlayResumesIt) {
    source->SetClip(Constant(0.5f, 48000));
    source->Play();
    Render(mixer, 1000);
    const float at = source->Time();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Render(mixer, 512);  // glides out
    auto held = Render(mixer, 2000);
    for (float v : held) ASSERT_EQ(v, 0.0f);
    // The position runs on through the ramp and then stops, so it lies kRampFrames past the pause
    // although 2512 frames have been mixed since.
    EXPECT_NEAR(source->Time(), at + MixerSource::kRampFrames / 48000.0f, 1e-3f);
    const float pausedAt = source->Time();
    source->Play();  // a paused source resumes rather than restarting
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), pausedAt);
    auto resumed = Render(mixer, 1000);
    // Looks at the last sample alone, which leaves room for a ramp at the start of the resumed
    // sound.
    EXPECT_NEAR(resumed.back(), 0.5f, 1e-6f);

    // Pausing a source with nothing playing leaves Play free to start the clip.
    source->Stop();
    Render(mixer, 512);
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST_F(MixerTest, StopFadesInsteadOfClickingAndRewinds) {
    source->SetClip(Constant(0.5f, 48000));
    source->SetTime(0.25f);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    Render(mixer, 256);
    source->Stop();
    // State changes at once, before another frame is mixed: the source counts as stopped and
    // rewound while its fade is still to be heard in the tail.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    auto tail = Render(mixer, 256);
    // Compares left samples, at even indices, and allows equal neighbours. The tail is 256 frames
    // long, so kFadeFrames must stay below 256 for the index after the loop to be valid.
    for (int i = 1; i < MixerSource::kFadeFrames; ++i) ASSERT_LE(tail[2 * i], tail[2 * (i - 1)]);
    EXPECT_EQ(tail[2 * MixerSource::kFadeFrames], 0.0f);
}

TEST_F(MixerTest, AnAssignedClipThatEndsStopsAndRewinds) {
    source->SetClip(Constant(0.5f, 600));
    source->Play();
    // 512 of 600 frames leave 88, so the clip ends inside the second render, not at its edge.
    Render(mixer, 512);
    EXPECT_TRUE(source->IsPlaying());
    Render(mixer, 512);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    source->Play();  // and starts over
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MixerTest, PitchZeroHoldsTheVoicesSilent) {
    source->SetClip(Constant(0.5f, 48000));
    source->Play();
    Render(mixer, 512);
    source->SetPitch(0.0f);
    const float at = source->Time();
    // Silence is expected from the first frame after the change, without a ramp, and the source
    // still counts as playing because its voice is held, not ended.
    for (float v : Render(mixer, 1024)) ASSERT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(source->Time(), at);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MixerTest, OutputDataIsTheLatestSamplesOldestFirst) {
    std::vector<float> ramp(3000);
    // Dividing by a power of two keeps each value exact in a float, and the distinct values reveal
    // a shift by even one sample.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 4096.0f;
    source->SetClip(AudioClip::Create("ramp", ramp, 1, 48000));
    source->Play();
    Render(mixer, 1000);
    // Asks for 1500 samples when 1000 have been mixed: out[500] is ramp[0] and out[1499] is
    // ramp[999]. The -1 fill shows that the leading zeros are really written.
    std::vector<float> out(1500, -1.0f);
    ASSERT_TRUE(source->GetOutputData(out, 1));
    for (int i = 0; i < 500; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0.0f);  // before the start
    for (int i = 500; i < 1500; ++i) ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], ramp[static_cast<size_t>(i - 500)]);
    EXPECT_FALSE(source->GetOutputData(out, 2));
}

TEST_F(MixerTest, ASpectrumOfASinePeaksAtItsBin) {
    for (int bin : {8, 100, 511}) {
        SCOPED_TRACE(bin);
        AudioMixer m;
        auto s = m.CreateSource();
        // Bins are 48000 / 2048 = 23.4375 Hz apart, so bin 100 is 2343.75 Hz. A tone exactly on a
        // bin should peak there at about its own amplitude and be almost gone ten bins away.
        const double hz = bin * 48000.0 / 2048.0;
        s->SetClip(Sine(hz, 48000, 0.8f));
        s->SetLoop(true);
        s->Play();
        Render(m, 4096);
        std::vector<float> spectrum(1024);
        ASSERT_TRUE(s->GetSpectrumData(spectrum, 0, FFTWindow::Triangle));
        const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
        EXPECT_EQ(peak, bin);
        EXPECT_NEAR(spectrum[static_cast<size_t>(bin)], 0.8f, 0.02f);
        EXPECT_LT(spectrum[static_cast<size_t>(bin + 10)], 0.01f);
    }
}

TEST_F(MixerTest, ASpectrumOfABadLengthIsRefused) {
    LogCapture log;
    // Filled with ones so that the zero checked below proves a refused call clears the buffer's
    // start instead of leaving old data.
    std::vector<float> spectrum(1000, 1.0f);
    EXPECT_FALSE(source->GetSpectrumData(spectrum, 0, FFTWindow::Triangle));
    EXPECT_EQ(spectrum[0], 0.0f);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "GetSpectrumData: the spectrum length must be a power of two from 64 to 4096, not 1000");
}

TEST_F(MixerTest, OneShotsBeyondTheVoiceLimitStealTheOldest) {
    for (int i = 0; i < MixerSource::kMaxVoices + 8; ++i) {
        // Each shot lasts 48000 frames, far longer than the loop mixes, so none ends by itself. At
        // 0.01 a voice, the level of the mix tells how many are sounding.
        source->PlayOneShot(Constant(0.01f, 48000));
        Render(mixer, 16);
    }
    auto out = Render(mixer, 16);
    EXPECT_NEAR(out[0], 0.01f * (MixerSource::kMaxVoices - 1), 1e-4f);
}

TEST_F(MixerTest, AdvanceCarriesFractionsOfAFrame) {
    for (int i = 0; i < 60; ++i) mixer.Advance(1.0 / 60.0);
    EXPECT_EQ(mixer.FramesMixed(), 48000);
    // Five thirds make one whole frame with two thirds carried over. Dropping the fraction at each
    // call would add no frame at all.
    for (int i = 0; i < 5; ++i) mixer.Advance(1.0 / 144000.0);  // a third of a frame each
    EXPECT_EQ(mixer.FramesMixed(), 48001);
}

// Sixteen loud voices at once: the output never reaches full scale, and once they have ended
// a quiet source comes through unchanged again.
TEST_F(MixerTest, LoudVoicesAreLimitedBelowFullScale) {
    std::vector<std::unique_ptr<MixerSource>> voices;
    for (int i = 0; i < 16; ++i) {
        voices.push_back(mixer.CreateSource());
        // The amplitudes add up to 14.4, so peaks would go far beyond full scale without the
        // limiter.
        voices.back()->PlayOneShot(Sine(220.0 + 17.0 * i, 24000, 0.9f), 1.0f);
    }
    float peak = 0.0f;
    for (float v : Render(mixer, 24000)) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(peak, AudioMixer::kLimiterCeiling + 1e-6f);
    // A lower bound too, so that a mix turned down to near silence does not pass.
    EXPECT_GT(peak, 0.5f);
    Render(mixer, 2 * 48000);  // the limiter recovers
    source->PlayOneShot(Constant(0.3f, 4000));
    for (float v : Render(mixer, 512)) ASSERT_NEAR(v, 0.3f, 1e-6f);
}

TEST_F(MixerTest, DuckedSourcesGiveWayToLoudEffectsAndComeBack) {
    auto music = mixer.CreateSource();
    music->SetDuckedUnderEffects(true);
    music->SetClip(Constant(0.2f, 48000 * 4));
    music->SetLoop(true);
    music->Play();
    EXPECT_NEAR(Render(mixer, 512).back(), 0.2f, 1e-6f);
    source->PlayOneShot(Constant(0.5f, 24000));
    // Renders exactly the effect's length, so the last sample still holds the effect at 0.5 plus
    // the ducked music.
    const float during = Render(mixer, 24000).back();
    EXPECT_NEAR(during, 0.5f + 0.2f * AudioMixer::kDuckGain, 1e-3f);
    Render(mixer, 2 * 48000);
    EXPECT_NEAR(Render(mixer, 512).back(), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace zorbin
