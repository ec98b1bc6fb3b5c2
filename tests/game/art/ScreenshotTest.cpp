/*
 * Runs the whole game through Application::Main to write screenshots, and separately draws a small
 * level preview into a GL window to read its colours back. The screenshot tests judge a run by its
 * exit code and by the file it leaves: 0 is success, 1 is taken as no GL context, and 2 is a
 * refused request. The preview tests share one window, opened once for the suite, while a headless
 * backend steps the frames. Where no window or context can be had, the drawing tests skip instead
 * of failing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "game/app/Application.h"
#include "game/scenes/LevelPreview.h"
#include "tests/engine/render/GlTestWindow.h"

namespace zorbin {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes that run side by side out of each other's
// folders.
fs::path TempDir(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("zorbin-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
}

// A file that can't be opened gives an empty string, not an error, so callers must check for that
// themselves.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes the arguments by value because argv needs writable char pointers. The pointers are
// collected after the program name is inserted, since the insertion moves the strings, and they
// stay valid until Main returns.
int RunZorbin(std::vector<std::string> args) {
    args.insert(args.begin(), "zorbin");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Application::Main(static_cast<int>(argv.size()), argv.data());
}

bool CanOpenWindow() {
#if ZORBIN_HAS_SDL
    // The last argument 0 keeps a driver already set in the environment, so a developer can still
    // choose a visible one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (test::kSanitizerBuild) {
        // Loads the driver once, so that it stays mapped after the game's own window closes.
        test::GlTestWindow window;
        std::string why;
        if (window.Open(why)) window.Close();
    }
    // True means that the build has SDL, even if the trial window failed to open. A missing GL
    // context shows up later, as exit code 1.
    return true;
#else
    return false;
#endif
}

TEST(Screenshot, SameLevelTwiceGivesTheSameBytes) {
    if (!CanOpenWindow()) GTEST_SKIP() << "built without a window";
    const fs::path dir = TempDir("screenshot");
    std::vector<std::string> pngs;
    for (int run = 0; run < 2; ++run) {
        const fs::path out = dir / ("shot" + std::to_string(run) + ".png");
        // Without this, a file left in the folder could pass for the output of a run that wrote
        // nothing.
        fs::remove(out);
        const int rc = RunZorbin({"--screenshot", out.string(), "--frames", "20", "--level", "W0L01", "--window",
                                  "320x180", "--data-dir", (dir / "data").string()});
        if (rc == 1) GTEST_SKIP() << "no GL context here";
        ASSERT_EQ(rc, 0);
        pngs.push_back(ReadBytes(out));
        auto image = PngFile::Read(out.string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 320);
        EXPECT_EQ(image->height, 180);
    }
    // Two unreadable files would both come back empty and compare equal, so emptiness is ruled out
    // first.
    ASSERT_FALSE(pngs[0].empty());
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two whole PNG files into the
    // log.
    EXPECT_TRUE(pngs[0] == pngs[1]);
    fs::remove_all(dir);
}

// Does not ask for a window, so exit code 2 is expected in builds without SDL as well.
TEST(Screenshot, BadRequestsFailWithUsageErrors) {
    const fs::path dir = TempDir("screenshot-bad");
    EXPECT_EQ(RunZorbin({"--screenshot", (dir / "a.png").string(), "--frames", "0"}), 2);
    EXPECT_EQ(RunZorbin({"--screenshot", (dir / "b.png").string(), "--frames", "2", "--level", "NoSuchLevel", "--data-dir",
                         (dir / "data").string()}),
              2);
    EXPECT_FALSE(fs::exists(dir / "a.png"));
    EXPECT_FALSE(fs::exists(dir / "b.png"));
    fs::remove_all(dir);
}

// The window and the result of opening it are static, so one attempt serves the whole suite. The
// reason for a failure is kept in _why, and SetUp repeats it as each test is skipped.
class PreviewDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _window = new test::GlTestWindow();
        _ok = _window->Open(_why);
    }
    static void TearDownTestSuite() {
        _window->Close();
        delete _window;
    }
    void SetUp() override {
        if (!_ok) GTEST_SKIP() << "no GL context: " << _why;
    }
    static inline test::GlTestWindow* _window = nullptr;
    static inline bool _ok = false;
    static inline std::string _why;
};

LevelFile ColourLevel() {
    LevelFile l;
    l.name = "Colours";
    l.playerStart = {0, 1.3f};
    l.finish = {{40, 3}, {0.5f, 6}};
    auto box = [](glm::vec2 pos, glm::vec2 size, const char* tag) {
        LevelFile::Platform p;
        p.pos = pos;
        p.size = size;
        p.tag = tag;
        return p;
    };
    l.platforms = {box({0, 0.5f}, {4, 1}, "NeutralGround"), box({4.5f, 1.2f}, {3, 1.2f}, "RedGround"),
                   box({9.0f, 2.0f}, {3, 1.2f}, "BlueGround")};
    return l;
}

TEST_F(PreviewDrawing, RedPlatformSamplesRedAndBlueSamplesBlue) {
    HeadlessBackend backend;
    LevelPreview::Result preview;
    const LevelFile level = ColourLevel();
    // The builder holds references to preview and level, so both must outlive the scene load. The
    // preview is filled in when the scene is built, hence the camera check after the frames have
    // run.
    SceneRegistry::Register("PreviewTest", [&](Scene&) { preview = LevelPreview::Build(level); });
    SceneManager::LoadScene("PreviewTest");
    backend.RunFrames(3, 1 / 60.f);
    ASSERT_NE(preview.camera, nullptr);
    int w = 0, h = 0;
    const auto px = test::GlTestWindow::Pixels(w, h);
    // The middle of each platform's front face, averaged over a patch wider than one stripe or
    // dot of its pattern.
    auto sample = [&](glm::vec3 world) {
        const glm::vec3 s = preview.camera->WorldToScreenPoint(world);
        // Screen points count y from the bottom but pixel rows run from the top: in an image 180
        // high, y 0 becomes row 179.
        const int cx = static_cast<int>(s.x), cy = h - 1 - static_cast<int>(s.y);
        test::Rgba sum{0, 0, 0, 0};
        int n = 0;
        // Covers 13 by 13 pixels, so n ends at 169 and the sums are divided by that.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx, ++n) {
                const test::Rgba p = test::PixelAt(px, w, cx + dx, cy + dy);
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 255};
            }
        return test::Rgba{sum.r / n, sum.g / n, sum.b / n, 255};
    };
    const test::Rgba red = sample({4.5f, 1.0f, -0.7f}), blue = sample({9.0f, 1.8f, -0.7f});
    EXPECT_GT(red.r, 150);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);
    EXPECT_GT(blue.b, 100);
    EXPECT_GT(blue.b, blue.r + 60);
    EXPECT_GT(blue.b, blue.g + 20);
    // As drawn, red stays clearly the lighter of the two, so they part in grey too.
    const auto luminance = [](const test::Rgba& c) {
        // Undoes the sRGB curve before weighting: a channel of 128 counts as about 0.216, not 0.5.
        const auto lin = [](int v) {
            const float x = static_cast<float>(v) / 255.0f;
            return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
    };
    // Red is always the numerator, so a blue brighter than red gives a ratio below 1 and fails.
    // For example, luminances of 0.25 and 0.10 give 0.30 / 0.15 = 2.0, which passes.
    EXPECT_GE((luminance(red) + 0.05f) / (luminance(blue) + 0.05f), 1.6f)
        << "red " << red.r << "," << red.g << "," << red.b << " blue " << blue.r << "," << blue.g << "," << blue.b;
}

}  // namespace
}  // namespace zorbin
