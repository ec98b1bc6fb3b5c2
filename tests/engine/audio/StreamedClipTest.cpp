/*
 * Checks that a clip streamed from disk sounds the same as the same file decoded whole. WriteWav
 * builds the files, LoadFromFile opens each in both modes, and Play runs one script against either
 * clip so that the results can be compared bit for bit. Further tests mix on a second thread while
 * the game thread seeks, read frames directly, and damage the file during playback. The decoded
 * clip serves as the reference, so the comparisons find differences between the two modes and not
 * faults they share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestClips.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerSource.h"
#include "engine/core/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

// Appends the low `bytes` bytes of v, least significant first, as WAV files need, whatever the
// host's byte order: 48000 in four bytes becomes 80 BB 00 00 in hex. `bytes` must not exceed 4,
// because shifting a 32-bit value by 32 or more is undefined.
void Put(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A WAV of a few partials and a little deterministic noise, so every frame differs from its
// neighbours. `claimedExtra` makes the data chunk's size claim more bytes than follow.
std::filesystem::path WriteWav(const std::filesystem::path& path, int channels, bool float32, int frames,
                               uint32_t claimedExtra = 0) {
    std::string pcm;
    // A fixed seed makes two calls with the same arguments write the same file. The unsigned
    // arithmetic below wraps by definition, so the sequence is the same on each platform.
    uint32_t noise = 12345;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double t = static_cast<double>(i) / 48000.0;
            // The amplitudes add up to 0.9, and the noise term runs from -1 to just under 1 before
            // scaling, so v * 32767 fits an int16_t without clamping.
            const double v = 0.5 * std::sin(2.0 * 3.14159265 * (220.0 + 110.0 * c) * t) +
                             0.3 * std::sin(2.0 * 3.14159265 * 1870.0 * t) +
                             0.1 * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
            if (float32) {
                const float f = static_cast<float>(v);
                uint32_t bits;
                // Copies the bit pattern; converting the float to an integer would change the
                // value.
                std::memcpy(&bits, &f, 4);
                Put(pcm, bits, 4);
            } else {
                // Going through int16_t keeps the two's complement form: -1 becomes 0xFFFFFFFF, of
                // which Put writes the two low bytes.
                Put(pcm, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 32767.0))), 2);
            }
        }
    const int bits = float32 ? 32 : 16;
    std::string b = "RIFF";
    // 36 is what follows this field ahead of the samples: 4 bytes of "WAVE", 24 of format chunk
    // and 8 of data chunk header. The extra claim is left out here and goes into the data chunk's
    // size alone.
    Put(b, static_cast<uint32_t>(36 + pcm.size()), 4);
    b += "WAVEfmt ";
    Put(b, 16, 4);
    // Format tag 3 means IEEE float samples, 1 means integer PCM.
    Put(b, float32 ? 3 : 1, 2);
    Put(b, static_cast<uint32_t>(channels), 2);
    Put(b, 48000, 4);
    // Bytes per second, then bytes per frame: 192000 and 4 for 16-bit stereo.
    Put(b, static_cast<uint32_t>(48000 * channels * bits / 8), 4);
    Put(b, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(b, static_cast<uint32_t>(bits), 2);
    b += "data";
    Put(b, static_cast<uint32_t>(pcm.size()) + claimedExtra, 4);
    b += pcm;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before a caller opens it.
    std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    return path;
}

// What one source puts out (and the mix) while a script drives it; mixed in uneven pieces
// so blocks start anywhere in the clip.
struct Step {
    int frames;
    // Runs before this step's frames are mixed; null means the source just plays on.
    std::function<void(MixerSource&, const AudioClipPtr& effect)> before;
};

// Each step adds its interleaved stereo block and then the source's latest 256 samples of channel
// 1, so a 1000-frame step adds 2256 floats. The playing flag and the time come last, which makes a
// difference in final state count as a mismatch too. Two runs can be compared index by index only
// if they use the same script.
std::vector<float> Play(const AudioClipPtr& music, const std::vector<Step>& script) {
    AudioMixer mixer;
    auto source = mixer.CreateSource();
    source->SetClip(music);
    const AudioClipPtr effect = testclips::Sine(660.0, 9000, 0.4f);
    std::vector<float> all;
    for (const Step& s : script) {
        if (s.before) s.before(*source, effect);
        const auto block = testclips::Render(mixer, s.frames);
        all.insert(all.end(), block.begin(), block.end());
        std::vector<float> history(256);
        source->GetOutputData(history, 1);
        all.insert(all.end(), history.begin(), history.end());
    }
    all.push_back(source->IsPlaying() ? 1.0f : 0.0f);
    all.push_back(source->Time());
    EXPECT_EQ(mixer.StreamUnderruns(), 0);
    return all;
}

// Uneven pieces adding up to `seconds`.
std::vector<Step> Pieces(double seconds, std::vector<Step> script) {
    // The length counts the appended pieces alone; steps already in the script come on top of it.
    int left = static_cast<int>(seconds * 48000.0);
    for (int k = 0; left > 0; ++k) {
        // Gives 300, 1237, 2174, 1011 and so on, never above 2399, and the last piece is cut to
        // what is left.
        const int n = std::min(left, 300 + (k * 937) % 2100);
        script.push_back({n, nullptr});
        left -= n;
    }
    return script;
}

TEST(StreamedClipTest, MixesBitForBitLikeTheDecodedClip) {
    test::TempFolder folder;
    const auto stereo16 = WriteWav(folder.Path() / "stereo16.wav", 2, false, 2 * 48000 + 77);
    const auto mono32 = WriteWav(folder.Path() / "mono32.wav", 1, true, 48000 + 5);
    // Holds 30000 frames, 120000 bytes, while the header claims 5000 bytes more, which would be
    // another 1250 frames.
    const auto overclaimed = WriteWav(folder.Path() / "short.wav", 2, false, 30000, 5000);

    const auto loopFrom = [](float time, float pitch) {
        // Captures by value, since the step is run long after loopFrom has returned. Pitch and
        // time are set before Play so that the first block already starts from them.
        return Step{256, [=](MixerSource& s, const AudioClipPtr&) {
                        s.SetLoop(true);
                        s.SetPitch(pitch);
                        s.SetTime(time);
                        s.Play();
                    }};
    };
    struct Case {
        const char* what;
        std::filesystem::path file;
        std::vector<Step> script;
    };
    // The rendered lengths are chosen against the clips' lengths. The first case mixes 216256
    // frames of a 96077-frame clip and so wraps twice, while the one-shot at pitch 1.21 ends after
    // about 79400 of its 97000 frames, which brings the end and the silence after it into the
    // comparison. Changing a length or a pitch can lose that coverage without failing a test.
    const std::vector<Case> cases = {
        {"from 0, looping round the end", stereo16, Pieces(4.5, {loopFrom(0.0f, 1.0f)})},
        {"from a start position, pitch above 1", stereo16, Pieces(3.0, {loopFrom(1.234567f, 1.37f)})},
        {"mono float, pitch below 1", mono32, Pieces(3.0, {loopFrom(0.61f, 0.55f)})},
        {"the highest pitch", mono32, Pieces(1.0, {loopFrom(0.2f, MixerSource::kMaxPitch)})},
        // Off pitch 1 the neighbours beyond either end count: silence, not the other end.
        {"a one-shot from its start to its end", stereo16, Pieces(2.0, {{1000, [](MixerSource& s, const AudioClipPtr&) {
                                                                            s.SetPitch(1.21f);
                                                                            s.Play();
                                                                        }}})},
        {"a one-shot from a start position", mono32, Pieces(1.0, {{1000, [](MixerSource& s, const AudioClipPtr&) {
                                                                     s.SetPitch(0.83f);
                                                                     s.SetTime(0.7f);
                                                                     s.Play();
                                                                 }}})},
        {"seeks, pitch changes, one-shots beside and a stop",
         stereo16,
         Pieces(1.0, {loopFrom(0.3f, 1.0f),
                      {5000, [](MixerSource& s, const AudioClipPtr& fx) {
                           s.PlayOneShot(fx, 0.8f);
                           s.SetTime(2.01f);  // near the end: the loop wraps inside the next blocks
                       }},
                      {7000, [](MixerSource& s, const AudioClipPtr&) { s.SetPitch(0.9f); }},
                      {3000, [](MixerSource& s, const AudioClipPtr& fx) {
                           s.PlayOneShot(fx, 1.5f);
                           s.SetTime(0.0f);
                           s.SetPitch(2.3f);
                       }},
                      {2000, [](MixerSource& s, const AudioClipPtr&) { s.Pause(); }},
                      {2000, [](MixerSource& s, const AudioClipPtr&) { s.Play(); }},
                      {4000, [](MixerSource& s, const AudioClipPtr&) { s.Stop(); }},
                      {3000, [](MixerSource& s, const AudioClipPtr&) { s.Play(); }}})},
        {"a data chunk that claims more than the file holds", overclaimed, Pieces(1.5, {loopFrom(0.1f, 1.1f)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const AudioClipPtr whole = AudioClip::LoadFromFile(c.file, AudioClip::LoadMode::Whole);
        const AudioClipPtr streamed = AudioClip::LoadFromFile(c.file, AudioClip::LoadMode::Streamed);
        ASSERT_TRUE(whole && streamed);
        ASSERT_TRUE(streamed->IsStreamed());
        ASSERT_FALSE(whole->IsStreamed());
        EXPECT_EQ(streamed->Data(), nullptr);  // nobody takes a ring for the whole clip
        EXPECT_EQ(streamed->Samples(), whole->Samples());
        EXPECT_EQ(streamed->Channels(), whole->Channels());
        const std::vector<float> expected = Play(whole, c.script);
        const std::vector<float> got = Play(streamed, c.script);
        ASSERT_EQ(got.size(), expected.size());
        // Two silent runs would match perfectly, so the reference must average more than 0.01 in
        // magnitude.
        double heard = 0.0;
        for (float v : expected) heard += std::fabs(v);
        ASSERT_GT(heard, 0.01 * static_cast<double>(expected.size()));
        size_t mismatches = 0, first = got.size();
        // Compares bits, not values, so even 0.0 against -0.0 counts as a difference. The counter
        // is raised only for a differing sample, and `first` is set at the first of them.
        for (size_t i = 0; i < got.size(); ++i)
            if (std::memcmp(&got[i], &expected[i], sizeof(float)) != 0 && mismatches++ == 0) first = i;
        EXPECT_EQ(mismatches, 0u) << "first at " << first;
        EXPECT_TRUE(log.Warnings().empty());
    }
}

// With a device the streaming thread reads ahead while another thread mixes, as SDL's
// callback does (paced faster than real time); what is heard is still the decoded clip's mix.
TEST(StreamedClipTest, TheStreamingThreadKeepsADeviceFed) {
    test::TempFolder folder;
    const auto path = WriteWav(folder.Path() / "m.wav", 2, false, 3 * 48000);
    std::vector<float> mixes[2];
    for (int k = 0; k < 2; ++k) {
        const AudioClipPtr clip =
            AudioClip::LoadFromFile(path, k == 0 ? AudioClip::LoadMode::Whole : AudioClip::LoadMode::Streamed);
        ASSERT_TRUE(clip);
        AudioMixer mixer;
        // Set before the source exists and cleared only after the device thread has been joined,
        // so the mode does not change while that thread is mixing.
        mixer.SetDeviceDriven(true);
        auto source = mixer.CreateSource();
        source->SetClip(clip);
        source->SetLoop(true);
        source->SetPitch(1.3f);
        source->SetTime(2.5f);
        source->Play();
        // Refers to the mixer and mixes[k] by reference, so it must be joined before this pass
        // ends. Until then this thread leaves mixes[k] alone. The sleeps add up to at least 480
        // ms, which leaves time for the seek at about 150 ms to land during playback.
        std::thread device([&] {
            for (int block = 0; block < 120; ++block) {
                const auto out = testclips::Render(mixer, AudioMixer::kBlockFrames);
                mixes[k].insert(mixes[k].end(), out.begin(), out.end());
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        source->SetTime(0.25f);  // the game thread seeks while the device plays
        device.join();
        mixer.SetDeviceDriven(false);
        EXPECT_EQ(mixer.StreamUnderruns(), 0);
    }
    // The seek lands at a moment that depends on the threads: compare up to it, and after it
    // the whole run must still be sound (no silent block).
    ASSERT_EQ(mixes[0].size(), mixes[1].size());
    size_t same = 0;
    while (same < mixes[0].size() && std::memcmp(&mixes[0][same], &mixes[1][same], sizeof(float)) == 0) ++same;
    // 4800 interleaved samples, 0.05 s of stereo, must agree before the seeks can make the two
    // runs differ.
    EXPECT_GT(same, static_cast<size_t>(2 * 48000 * 0.05));
    // Goes through the streamed run a block at a time; a block holds two samples a frame, hence at
    // / 2 in the message to give a frame number.
    for (size_t at = 0; at + 2 * AudioMixer::kBlockFrames <= mixes[1].size(); at += 2 * AudioMixer::kBlockFrames) {
        double level = 0.0;
        for (size_t i = at; i < at + 2 * AudioMixer::kBlockFrames; ++i) level += std::fabs(mixes[1][i]);
        ASSERT_GT(level, 1.0) << "a silent block at " << at / 2;
    }
}

TEST(StreamedClipTest, ReadsFramesLikeTheDecodedData) {
    test::TempFolder folder;
    const auto path = WriteWav(folder.Path() / "m.wav", 2, false, 20000);
    const AudioClipPtr whole = AudioClip::LoadFromFile(path, AudioClip::LoadMode::Whole);
    const AudioClipPtr streamed = AudioClip::LoadFromFile(path, AudioClip::LoadMode::Streamed);
    ASSERT_TRUE(whole && streamed);
    std::string error;
    for (const AudioClipPtr& clip : {whole, streamed}) {
        std::vector<float> got(2 * 1000);
        // The buffer's size sets how much is read: 2000 floats of stereo are frames 19000 to
        // 19999, which end exactly at the clip's end.
        ASSERT_TRUE(clip->ReadFrames(19000, got, error)) << error;
        EXPECT_EQ(0, std::memcmp(got.data(), whole->Data() + 2 * 19000, got.size() * sizeof(float)));
        // One frame more goes past the end, and the read is refused as a whole. The end named in
        // the message is exclusive: 19000 + 1001 = 20001.
        std::vector<float> past(2 * 1001);
        EXPECT_FALSE(clip->ReadFrames(19000, past, error));
        EXPECT_EQ(error, "frames 19000 to 20001 are outside the clip's 20000");
    }
}

// The file changes under a playing voice: what was read plays on, then silence and one
// warning, never a crash or a read past what is left.
TEST(StreamedClipTest, AFileThatGoesBadWhilePlayingFallsSilentWithOneWarning) {
    test::TempFolder folder;
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"truncated", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 1000); },
         "AudioClip \"m\": the file ended before its samples did (truncated?); it plays silent"},
        {"removed before the voice starts", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
         "AudioClip \"m\": cannot open the file: No such file or directory; it plays silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the case before has damaged and removed it.
        const auto path = WriteWav(folder.Path() / "m.wav", 2, false, 5 * 48000);
        const AudioClipPtr clip = AudioClip::LoadFromFile(path, AudioClip::LoadMode::Streamed);
        ASSERT_TRUE(clip);
        // Starts after loading, so it counts only warnings raised from playback on.
        LogCapture log;
        AudioMixer mixer;
        auto source = mixer.CreateSource();
        source->SetClip(clip);
        source->SetLoop(true);
        // Tells the cases apart by the expected warning's text: "open" occurs only in the one for
        // the removed file. A reworded warning or a new case must keep that true.
        const bool beforeStart = c.warning.find("open") != std::string::npos;
        if (beforeStart) c.damage(path);
        source->Play();
        auto heard = testclips::Render(mixer, 4800);
        if (!beforeStart) c.damage(path);
        // Keeps just the last of forty blocks, so sound read before the damage may still play out
        // first. With the block before the loop this makes 196800 frames, short of the clip's
        // 240000, so the silence is not the clip's end.
        for (int i = 0; i < 40; ++i) heard = testclips::Render(mixer, 4800);
        mixer.ReportStreamFailures();
        // Called a second time to show that the failure is not reported again.
        mixer.ReportStreamFailures();
        for (float v : heard) ASSERT_EQ(v, 0.0f);
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_EQ(log.Warnings()[0], c.warning);
        EXPECT_EQ(mixer.StreamUnderruns(), 0);  // a broken file is no late read
        // Does no harm when the case has already removed the file: a missing path makes remove
        // return false, not throw.
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace zorbin
