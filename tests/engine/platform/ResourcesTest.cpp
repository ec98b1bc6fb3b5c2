/*
 * Tests two helpers: Resources, which loads text by name from below a root folder, and
 * SmoothNoise. The root is shared by the whole process, so the loading test puts the old one back
 * when it ends, and the default-root test depends on that.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/SmoothNoise.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

TEST(Resources, LoadsByNameWithoutExtensionAndRefusesEscapes) {
    test::TempFolder tmp;
    std::filesystem::create_directories(tmp.Path() / "Sounds");
    std::ofstream(tmp.Path() / "GameStaticData.json") << "{}";
    std::ofstream(tmp.Path() / "Sounds" / "MenuSoundData.json") << "[1]";
    // The file really exists one level above the root, so the refusals below are not just missing
    // files.
    std::ofstream(tmp.Path().parent_path() / "outside.json") << "secret";
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(tmp.Path());
    EXPECT_EQ(Resources::LoadText("GameStaticData").value_or(""), "{}");
    EXPECT_EQ(Resources::LoadText("Sounds/MenuSoundData").value_or(""), "[1]");
    LogCapture log;
    EXPECT_FALSE(Resources::LoadText("Missing"));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText((tmp.Path().parent_path() / "outside").string()));
    // One warning for each of the three failures: the missing name, the relative way out and the
    // absolute path.
    EXPECT_EQ(log.Warnings().size(), 3u);
    Resources::SetRoot(oldRoot);
}

TEST(Resources, DefaultRootIsTheContentFolderOfTheBuild) {
    // The test runner sets ZORBIN_CONTENT_DIR to the repository's content folder.
    if (!std::getenv("ZORBIN_CONTENT_DIR")) GTEST_SKIP();
    EXPECT_EQ(Resources::Root(), std::getenv("ZORBIN_CONTENT_DIR"));
}

TEST(SmoothNoise, IsDeterministicSmoothAndBounded) {
    float previous = SmoothNoise::Noise(0.0f, 0.3f);
    for (int i = 1; i < 2000; ++i) {
        const float x = static_cast<float>(i) * 0.01f;
        const float v = SmoothNoise::Noise(x, 0.3f);
        // Exact equality is meant: the same input must give the same bits, with no hidden state
        // between calls.
        EXPECT_EQ(v, SmoothNoise::Noise(x, 0.3f));
        // The step in x is 0.01, so the limit allows a slope of about 5.
        EXPECT_LE(std::abs(v - previous), 0.05f);  // small steps give small changes
        EXPECT_GE(SmoothNoise::Noise01(x, 1.7f), 0.0f);
        EXPECT_LE(SmoothNoise::Noise01(x, 1.7f), 1.0f);
        previous = v;
    }
    // At these whole-number coordinates the result must be exactly the middle of the range from 0
    // to 1.
    EXPECT_EQ(SmoothNoise::Noise01(3.0f, 4.0f), 0.5f);
}

}  // namespace
}  // namespace zorbin
