/*
 * Takes screenshots through an offscreen GL context and reads the PNG files back from disk. The
 * fixture opens the window and points DataFolder at a scratch folder. A test then creates its
 * HeadlessBackend, calls Recorder for a camera and a recorder, and runs frames. The override is
 * set before the recorder exists and cleared before the folder is removed.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "game/tools/ScreenshotRecorder.h"
#include "tests/engine/render/GlTestWindow.h"

namespace zorbin {
namespace {

namespace fs = std::filesystem;

// Real read-back: a GL context of SDL's offscreen driver under a headless frame loop.
class ScreenshotRecorderDrawing : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!_window.Open(why)) GTEST_SKIP() << "no GL context: " << why;
        _data = fs::temp_directory_path() / ("zorbin-shots-gl-" + std::to_string(::getpid()));
        fs::remove_all(_data);
        fs::create_directories(_data);
        DataFolder::SetOverride(_data);
    }
    // GoogleTest runs this after a skip in SetUp too, so it can meet a window that did not open
    // and no override.
    void TearDown() override {
        _window.Close();
        DataFolder::ClearOverride();
        fs::remove_all(_data);
    }
    ScreenshotRecorder& Recorder(int superSize) {
        auto& cam = GameObject::Create("Camera").AddComponent<Camera>();
        cam.SetClearFlags(CameraClearFlags::SolidColor);
        cam.SetBackgroundColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
        auto& r = GameObject::Create("Recorder").AddComponent<ScreenshotRecorder>();
        r._recordingType = ScreenshotRecorder::RecordingType::Interval;
        r._interval = 3;
        r._superSize = superSize;
        return r;
    }

    test::GlTestWindow _window;
    fs::path _data;
};

TEST_F(ScreenshotRecorderDrawing, IntervalShotsLandInTheFolderAtTheScreenSizeTimesSuperSize) {
    HeadlessBackend backend;
    ScreenshotRecorder& recorder = Recorder(2);
    backend.RunFrames(10, 1 / 60.0f);
    EXPECT_EQ(recorder.SavedCount(), 3);  // frames 4, 7 and 10 of the run
    int files = 0;
    for (const auto& entry : fs::directory_iterator(_data / "ScreenshotFolder")) {
        ++files;
        // The first four characters are the shot number; only the rest of the name is fixed.
        EXPECT_EQ(entry.path().filename().string().substr(4), " shot.png");
        auto image = PngFile::Read(entry.path().string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 2 * test::GlTestWindow::kWidth);
        EXPECT_EQ(image->height, 2 * test::GlTestWindow::kHeight);
    }
    // An empty folder would pass the loop without a single check; the count rules that out.
    EXPECT_EQ(files, 3);
}

TEST_F(ScreenshotRecorderDrawing, AFolderThatCannotTakeTheFileStopsTheRecordingWithOneWarning) {
    HeadlessBackend backend;
    ScreenshotRecorder& recorder = Recorder(1);
    // With an interval of 3 the first shot falls on frame 4, so five frames save exactly one.
    backend.RunFrames(5, 1 / 60.0f);
    ASSERT_EQ(recorder.SavedCount(), 1);
    // The folder taken away and a file in its place: every later write fails.
    fs::remove_all(_data / "ScreenshotFolder");
    std::ofstream(_data / "ScreenshotFolder") << "in the way";
    int warnings = 0;
    const int token = Log::AddSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    // Frames 6 to 17 would bring shots at 7, 10, 13 and 16, so a recording that went on would warn
    // four times.
    backend.RunFrames(12, 1 / 60.0f);
    Log::RemoveSink(token);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.SavedCount(), 1);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace zorbin
