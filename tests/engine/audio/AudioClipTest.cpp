/*
 * Builds WAV files byte by byte in memory and checks what the audio loader makes of them: the
 * decoded samples, the warning for each kind of refused input, and the handling of data that ends
 * early. The library test writes such a file into a temporary folder, loads it by name and checks
 * that repeated loads share one clip. The library's root and cache are static, so that test sets
 * them up and resets them itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace zorbin {
namespace {

// WAV numbers are little-endian; shifting puts the low byte first whatever the byte order of the
// machine.
void Put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}
void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A WAV file: format 1 (PCM) or 3 (float), `payload` the raw sample bytes.
std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& payload,
                bool withListChunk = false) {
    std::string b = "RIFF";
    Put32(b, 0);  // patched below
    b += "WAVE";
    if (withListChunk) {  // an odd-sized chunk before fmt, padded to even
        b += "LIST";
        // The chunk gives its size as 3 without the padding byte. A reader that skips just 3 bytes
        // would look for "fmt " one byte too early.
        Put32(b, 3);
        b += "abc";
        b += '\0';
    }
    b += "fmt ";
    Put32(b, 16);
    Put16(b, format);
    Put16(b, channels);
    Put32(b, rate);
    // Bytes per second, then bytes per frame: 44100 Hz, two channels and 16 bits give 176400 and
    // 4.
    Put32(b, rate * channels * bits / 8);
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, bits);
    b += "data";
    Put32(b, static_cast<uint32_t>(payload.size()));
    b += payload;
    // The RIFF size counts what follows the first 8 bytes, so it is known only once the payload is
    // in.
    const auto size = static_cast<uint32_t>(b.size() - 8);
    std::memcpy(&b[4], &size, 4);
    return b;
}

// The span only views the string's bytes, which have to stay alive during the call.
AudioClipPtr Load(const std::string& bytes) {
    return AudioClip::LoadFromMemory(
        "test", std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

TEST(AudioClipTest, ReadsPcm16AndFloatWav) {
    std::string pcm;
    // Four interleaved values make two stereo frames. Samples are divided by 32768, so 16384
    // becomes 0.5 and −32768 exactly −1.
    for (int16_t v : {int16_t(0), int16_t(16384), int16_t(-32768), int16_t(32767)}) Put16(pcm, static_cast<uint16_t>(v));
    auto a = Load(Wav(1, 2, 44100, 16, pcm, true));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Channels(), 2);
    EXPECT_EQ(a->Frequency(), 44100);
    EXPECT_EQ(a->Samples(), 2);
    EXPECT_FLOAT_EQ(a->Data()[1], 0.5f);
    EXPECT_FLOAT_EQ(a->Data()[2], -1.0f);

    std::string fl;
    for (float v : {0.25f, -0.75f, 3.0e38f}) {
        uint32_t u;
        // Copies the bit pattern; a cast would convert the value to an integer.
        std::memcpy(&u, &v, 4);
        Put32(fl, u);
    }
    auto b = Load(Wav(3, 1, 48000, 32, fl));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Samples(), 3);
    EXPECT_FLOAT_EQ(b->Data()[1], -0.75f);
    EXPECT_EQ(b->Data()[2], 0.0f);  // out-of-range values never reach the mix
    EXPECT_NEAR(b->Length(), 3.0f / 48000.0f, 1e-9f);
}

TEST(AudioClipTest, RefusesWhatItCannotPlayWithAWarning) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* warning;
    };
    // A valid file that the two "cut" cases shorten. The RIFF header takes 12 bytes and the fmt
    // chunk 24, so 36 bytes end right before "data", and 24 bytes leave only 4 of the 16 in fmt.
    const std::string good = Wav(1, 1, 48000, 16, std::string(8, '\0'));
    const std::vector<Case> cases = {
        {"24-bit", Wav(1, 1, 48000, 24, std::string(6, '\0')),
         "AudioClip \"test\": unsupported sample format 1 with 24 bits (PCM 16-bit and float 32-bit are read)"},
        {"six channels", Wav(1, 6, 48000, 16, std::string(24, '\0')), "AudioClip \"test\": 6 channels (1 or 2 are played)"},
        {"zero rate", Wav(1, 1, 0, 16, std::string(4, '\0')), "AudioClip \"test\": frequency 0"},
        {"cut before data", good.substr(0, 36), "AudioClip \"test\": no data chunk"},
        {"cut inside fmt", good.substr(0, 24), "AudioClip \"test\": damaged fmt chunk"},
        {"not audio", std::string("hello world, not a sound"), "AudioClip \"test\": neither WAV nor Ogg Vorbis"},
        {"broken ogg", std::string("OggS") + std::string(60, 'x'),
         "AudioClip \"test\": not a readable Ogg Vorbis stream (stb_vorbis error 31)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(Load(c.bytes));
        // One refusal gives exactly one warning; the fatal check also guards the index below.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_EQ(log.Warnings()[0], c.warning);
    }
}

TEST(AudioClipTest, ATruncatedDataChunkKeepsTheWholeFramesThatArrived) {
    std::string pcm;
    for (int i = 0; i < 5; ++i) Put16(pcm, 1000);
    std::string bytes = Wav(1, 2, 48000, 16, pcm);  // 2.5 frames
    // The header still announces 10 bytes but 9 are there. At 4 bytes per frame that makes two
    // whole frames, and the rest is dropped.
    bytes.resize(bytes.size() - 1);
    auto clip = Load(bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), 2);
}

TEST(AudioClipLibraryTest, FindsSoundsInTheGeneratedContentAndSharesThem) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("zorbin_clips_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sounds");
    {
        // The stream closes at the end of this block, so the bytes are on disk before the library
        // reads them.
        std::ofstream f(root / "Sounds" / "Blip.wav", std::ios::binary);
        const std::string bytes = Wav(1, 1, 48000, 16, std::string(200, '\0'));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    AudioClipLibrary::SetGeneratedRoot(root);
    // Drops clips cached by earlier tests, which could answer for the same names.
    AudioClipLibrary::Clear();
    auto a = AudioClipLibrary::Load("Sounds/Blip");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Samples(), 100);
    EXPECT_EQ(a->Name(), "Blip");
    // Compares pointers: a repeated load returns the same clip, not an equal copy.
    EXPECT_EQ(AudioClipLibrary::Load("Sounds/Blip.wav"), AudioClipLibrary::Load("Sounds/Blip.wav"));
    EXPECT_EQ(AudioClipLibrary::Load("Sounds/Blip"), a);
    {
        LogCapture log;
        EXPECT_FALSE(AudioClipLibrary::Load("../Sounds/Blip"));
        EXPECT_FALSE(AudioClipLibrary::Load("Sounds/Missing"));
        ASSERT_EQ(log.Warnings().size(), 2u);
        EXPECT_EQ(log.Warnings()[0], "AudioClip: refused the sound name \"../Sounds/Blip\"");
        // Only the beginning is looked for, as the folder named after it differs from run to run.
        EXPECT_NE(log.Warnings()[1].find("AudioClip: no sound \"Sounds/Missing\" in "), std::string::npos);
    }
    // Puts the static root and cache back to empty for the tests that follow, before the folder is
    // deleted.
    AudioClipLibrary::SetGeneratedRoot({});
    AudioClipLibrary::Clear();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zorbin
