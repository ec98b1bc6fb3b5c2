/*
 * Checks the AudioSource component from the game's side: a headless backend steps frames, each
 * step mixes that much audio through the shared mixer, and the tests read the source's state
 * between steps. Because the mixer is shared, the second test compares source counts with one
 * taken beforehand.
 */
#include <gtest/gtest.h>

#include "TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"

namespace zorbin {
namespace {

// The frame loop drives the shared mixer when no device does.
TEST(AudioSourceTest, PlaysOnTheHeadlessClockAndStopsWhenDisabled) {
    HeadlessBackend backend;
    GameObject& go = GameObject::Create("speaker");
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(testclips::Constant(0.5f, 4800));  // 0.1 s
    source.Play();
    backend.Step(1.0f / 60.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 1.0f / 60.0f, 1e-4f);
    float last[4];
    source.GetOutputData(last, 0);
    EXPECT_FLOAT_EQ(last[3], 0.5f);
    // The first step mixed 800 frames; six more make 5600, past the clip's 4800.
    backend.RunFrames(6, 1.0f / 60.0f);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // 8000 frames run past the clip's end, so it is looping that keeps the source playing.
    backend.RunFrames(10, 1.0f / 60.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceTest, ADestroyedSourceLeavesTheMix) {
    HeadlessBackend backend;
    const int before = AudioMixer::Shared().SourceCount();
    GameObject& go = GameObject::Create("speaker");
    go.AddComponent<AudioSource>().PlayOneShot(testclips::Constant(0.5f, 48000));
    EXPECT_EQ(AudioMixer::Shared().SourceCount(), before + 1);
    Destroy(&go);
    backend.Step(1.0f / 60.0f);
    EXPECT_EQ(AudioMixer::Shared().SourceCount(), before);
}

}  // namespace
}  // namespace zorbin
