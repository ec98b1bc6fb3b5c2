#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin::test {

// A fresh runtime on the headless clock (which drives the mixer) and settings in a
// temporary store.
class AudioFixture : public ::testing::Test {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // A clip that holds `value`: what it plays back is the gain it is heard at.
    static AudioClipPtr Level(float seconds, float value = 1.0f) {
        const int frames = static_cast<int>(seconds * AudioMixer::kSampleRate);
        return AudioClip::Create("level", std::vector<float>(static_cast<size_t>(frames), value), 1,
                                 AudioMixer::kSampleRate);
    }

protected:
    AudioFixture() {
        PreferenceStore::ResetShared(_folder.Path());
        _backend.emplace();
    }
    ~AudioFixture() override {
        _backend.reset();
        PreferenceStore::ResetShared();
    }

    void Frames(int n, float dt = kDt) { _backend->RunFrames(n, dt); }

    // The latest output sample of a source (its volume included).
    static float Heard(const AudioSource& source) {
        float last[1];
        source.GetOutputData(last, 0);
        return last[0];
    }

    TempFolder _folder;
    std::optional<HeadlessBackend> _backend;
};

}  // namespace zorbin::test
