/*
 * Runs the developer tools in a headless frame loop and checks what they leave behind: label text,
 * the time scale, tile positions, log messages and files. A backend exists before any game object
 * is created, and the components do their work as frames are stepped. The time scale, the log
 * sinks and the DataFolder override outlive a test, so tests that change them put them back. No GL
 * window is opened here, so the screenshot tests cover failed recording, pausing and file names,
 * but no saved image.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/effects/NumberTag.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "game/tools/DeveloperOverlay.h"
#include "game/tools/DeveloperTools.h"
#include "game/tools/EndlessTilesGenerator.h"
#include "engine/render/Camera.h"
#include "game/tools/FPSText.h"
#include "game/tools/IconCreator.h"
#include "game/tools/FPSTextToggle.h"
#include "game/tools/ScreenshotRecorder.h"

namespace zorbin {
namespace {

namespace fs = std::filesystem;

// Every warning logged while it lives.
class Warnings {
public:
    // The sink writes to seen through this. Being declared ahead of _token, seen is constructed
    // before a message can arrive, and the destructor removes the sink before seen is destroyed.
    Warnings()
        : _token(Log::AddSink([this](LogLevel level, std::string_view m) {
              if (level == LogLevel::Warning) seen.emplace_back(m);
          })) {}
    ~Warnings() { Log::RemoveSink(_token); }
    std::vector<std::string> seen;

private:
    int _token;
};

// The interval runs on game time, the rate on real time. At half speed 30 frames of 0.02 s make
// 0.3 s of game time and the placeholder stays; 51 frames make 0.51 s and the text changes. It
// still reads 50.00, which is 1 / 0.02; dividing by game time would give 100.
TEST(FPSTextTest, ShowsFramesOverRealTimeEachUpdateIntervalOfGameTime) {
    struct Case {
        float dt, timeScale;
        int frames;
        const char* shown;
    };
    for (const Case& c : {Case{0.02f, 1.0f, 10, "-"}, Case{0.02f, 1.0f, 26, "50.00 FPS"},
                          Case{0.04f, 1.0f, 14, "25.00 FPS"}, Case{0.02f, 0.5f, 30, "-"},
                          Case{0.02f, 0.5f, 51, "50.00 FPS"}}) {
        SCOPED_TRACE(testing::Message() << c.dt << " x" << c.timeScale << " " << c.frames);
        HeadlessBackend backend;
        GameObject& go = GameObject::Create("FPS");
        go.AddComponent<Text>().SetText("-");
        auto& fps = go.AddComponent<FPSText>();
        Time::SetTimeScale(c.timeScale);
        backend.RunFrames(c.frames, c.dt);
        EXPECT_EQ(fps._text->GetText(), c.shown);
        // The time scale is shared by the whole process, so the next test would inherit it.
        Time::SetTimeScale(1.0f);
    }
}

TEST(DeveloperToolsTest, F3ShowsTheFrameRateAndF2TheOverlayWithTheCurrentScene) {
    HeadlessBackend backend;
    InputScript script;
    script.Attach(backend.GetRuntime());
    DeveloperTools::Install(backend.GetRuntime().PersistentScene());
    auto* toggle = FindObjectOfType<FPSTextToggle>();
    auto* overlay = FindObjectOfType<DeveloperOverlay>();
    ASSERT_TRUE(toggle && overlay);
    GameObject* label = toggle->_label;
    GameObject* panel = overlay->_panel;
    ASSERT_TRUE(label && panel);
    EXPECT_FALSE(label->ActiveSelf() || panel->ActiveSelf()) << "hidden until asked for";
    // The run of 30 frames takes in F3 and the first F2; the 15 after it reach the F2 at 40, which
    // hides the panel again. 30 frames of 0.02 s also give the frame rate text enough game time to
    // appear.
    script.KeyPress(1, KeyCode::F3).KeyPress(1, KeyCode::F2).KeyPress(40, KeyCode::F2);
    backend.RunFrames(30, 0.02f);
    EXPECT_TRUE(label->ActiveSelf());
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "50.00 FPS");
    const std::string& shown = overlay->_text->GetText();
    EXPECT_NE(shown.find("scene " + SceneManager::ActiveSceneName()), std::string::npos) << shown;
    EXPECT_NE(shown.find("player none"), std::string::npos) << shown;
    backend.RunFrames(15, 0.02f);
    EXPECT_FALSE(panel->ActiveSelf());
    script.Detach();
}

TEST(IconCreatorTest, TheCameraOrbitsTheTargetLookingAtItAndTheTimeButtonsSetTheTimeScale) {
    HeadlessBackend backend;
    Transform& target = GameObject::Create("Zorbin").GetTransform();
    target.SetPosition({0.0f, 0.05f, 0.0f});
    auto& icon = GameObject::Create("IconCreator").AddComponent<IconCreator>();
    icon._camera = &GameObject::Create("Camera").AddComponent<Camera>();
    icon._target = &target;
    // A quarter turn: the camera should stand 0.3 away along x and at 0 along z.
    icon._fi = 3.14159265f / 2.0f;
    icon._targetOffset = {0.0f, 0.02f, 0.0f};
    backend.Step(0.02f);
    const Transform& cam = icon._camera->GetGameObject().GetTransform();
    EXPECT_NEAR(cam.Position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(cam.Position().z, 0.0f, 1e-5f);
    // The aim point is the target plus its offset, y = 0.05 + 0.02 = 0.07. A dot product above
    // 0.9999 allows less than one degree of error.
    const glm::vec3 toTarget = glm::normalize(glm::vec3(0.0f, 0.07f, 0.0f) - cam.Position());
    EXPECT_GT(glm::dot(cam.Forward(), toTarget), 0.9999f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);

    icon.SetTimeStepForwardHeld(true);
    backend.Step(0.02f);
    EXPECT_EQ(Time::TimeScale(), IconCreator::kStepTimeScale);
    icon.SetTimeStepForwardHeld(false);
    backend.Step(0.02f);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "stepping stops the game until Play";
    icon.PlayButtonPressed();
    backend.Step(0.02f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    Time::SetTimeScale(1.0f);
}

// Tiles of two templates, the second scaled, streamed around a centre that moves each frame.
class TilesFixture : public testing::Test {
protected:
    void SetUp() override {
        // TileB gets no NumberTag here, yet the range test expects one on every tile, so the
        // generator has to supply it.
        _templates.emplace_back("TileA", [](GameObject& root) { root.AddComponent<NumberTag>(); });
        _templates.emplace_back("TileB", [](GameObject& root) { root.GetTransform().SetLocalScale({2, 2, 2}); });
        _centre = &GameObject::Create("Centre").GetTransform();
        GameObject& go = GameObject::Create("Tiles");
        gen = &go.AddComponent<EndlessTilesGenerator>();
        gen->_centerTransform = _centre;
        // The generator gets pointers into _templates, so both templates must be in place first: a
        // growing vector moves its elements and would leave the pointers dangling.
        for (const Prefab& p : _templates) gen->_tilePrefabs.push_back(&p);
    }
    void MoveCentre(float x) { _centre->SetPosition({x, 0, 0}); }
    // Active tile positions, sorted.
    std::vector<float> ActiveXs() const {
        std::vector<float> xs;
        // Inactive tiles can stay in _tiles, so they are filtered out. Once sorted, front() is the
        // rearmost tile and back() the foremost; both need a non-empty result.
        for (Transform* t : gen->_tiles)
            if (t->GetGameObject().ActiveSelf()) xs.push_back(t->Position().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    HeadlessBackend backend;
    std::vector<Prefab> _templates;
    Transform* _centre = nullptr;
    EndlessTilesGenerator* gen = nullptr;
};

TEST_F(TilesFixture, TheTilesKeepTheirRangeAsTheCentreMovesBothWays) {
    backend.Step(0.02f);
    ASSERT_FALSE(gen->_tiles.empty());
    EXPECT_EQ(ActiveXs().front(), gen->_levelStartX) << "the row starts at the level's start";
    // No active tile may lie farther from the centre than this. The cover checks in the loop allow
    // a gap of one separator inside the range, plus 1 for the unit the centre moves per frame.
    const float keep = gen->_range + gen->_separator;
    // Forward to 400, then back to 100, one unit per frame; a few frames to fill in behind first.
    backend.RunFrames(20, 0.02f);
    std::vector<float> path;
    for (float x = 0; x <= 400; x += 1) path.push_back(x);
    for (float x = 400; x >= 100; x -= 1) path.push_back(x);
    std::size_t most = 0;
    for (float x : path) {
        MoveCentre(x);
        backend.Step(0.02f);
        const std::vector<float> xs = ActiveXs();
        ASSERT_FALSE(xs.empty()) << "at " << x;
        EXPECT_GE(xs.front(), x - keep) << "at " << x;
        EXPECT_LE(xs.back(), x + keep) << "at " << x;
        EXPECT_LE(xs.front(), x - gen->_range + gen->_separator + 1) << "behind is covered at " << x;
        EXPECT_GE(xs.back(), x + gen->_range - gen->_separator - 1) << "ahead is covered at " << x;
        for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], gen->_separator, 1e-3f);
        most = std::max(most, gen->_tiles.size());
    }
    // The size includes inactive tiles, so hoarding them would show. With a range of 20 and a
    // separator of 5, say, keep is 25 and the limit 50 / 5 + 2 = 12, one more than an evenly
    // spaced row of that span can hold.
    EXPECT_LE(most, static_cast<std::size_t>(2 * keep / gen->_separator) + 2) << "tiles are reused, not piled up";
    // With no random scale every tile keeps its template's scale, and its number says which.
    for (Transform* t : gen->_tiles) {
        auto* tag = t->GetGameObject().GetComponent<NumberTag>();
        ASSERT_NE(tag, nullptr);
        // Number 1 is TileB, scaled by 2. A tile whose number and scale come from different
        // templates fails here.
        EXPECT_EQ(t->LocalScale().x, tag->number == 1 ? 2.0f : 1.0f);
    }
}

// Two templates make 0 and 1 the valid numbers; 2 is the first past the end and -1 the first
// below.
TEST_F(TilesFixture, AnInvalidTemplateNumberWarnsAndCreatesNothing) {
    Warnings warnings;
    EXPECT_EQ(gen->CreateTile(2, 0.0f), nullptr);
    EXPECT_EQ(gen->CreateTile(-1, 0.0f), nullptr);
    EXPECT_TRUE(gen->_tiles.empty());
    ASSERT_EQ(warnings.seen.size(), 2u);
    EXPECT_EQ(warnings.seen[0], "Trying to create tile with invalid number.");
}

TEST_F(TilesFixture, ACentreThatJumpsPastEveryTileStartsTheRowAgainAroundIt) {
    backend.RunFrames(30, 0.02f);
    // The jump leaves every old tile out of range at once. The lower bound below fails if even one
    // stays active near the start; the upper bound needs a new row reaching ahead of the centre.
    MoveCentre(10000.0f);
    backend.RunFrames(40, 0.02f);
    const std::vector<float> xs = ActiveXs();
    ASSERT_FALSE(xs.empty());
    EXPECT_GE(xs.front(), 10000.0f - gen->_range - gen->_separator);
    EXPECT_GE(xs.back(), 10000.0f + gen->_range - gen->_separator);
}

// A data folder of the test's own.
fs::path FreshDataFolder(const std::string& tag) {
    // The process id keeps parallel runs apart, the tag keeps cases apart. The name also suits the
    // clean-up in main, which removes temp entries that start with "zorbin" and hold the process
    // id as a whole part.
    const fs::path dir = fs::temp_directory_path() / ("zorbin-shots-" + std::to_string(::getpid()) + "-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Stays in force until ClearOverride, which is left to the caller.
    DataFolder::SetOverride(dir);
    return dir;
}

TEST(ScreenshotRecorderTest, AFolderItCannotUseStopsTheRecordingWithOneWarningAndTheGameGoesOn) {
    struct Case {
        const char* tag;
        std::string folder;
        bool blockWithFile;
    };
    // The first two folders lie outside the data folder, the third is blocked by a file of the
    // same name. The last one is usable, but without a GL window there is no picture to read back.
    for (const Case& c : {Case{"outside", "../escaped", false}, Case{"absolute", "/tmp/zorbin-shots-abs", false},
                          Case{"blocked", "ScreenshotFolder", true}, Case{"no-readback", "ScreenshotFolder", false}}) {
        SCOPED_TRACE(c.tag);
        const fs::path data = FreshDataFolder(c.tag);
        if (c.blockWithFile) std::ofstream(data / c.folder) << "a file where the folder goes";
        HeadlessBackend backend;
        InputScript script;
        script.Attach(backend.GetRuntime());
        auto& recorder = GameObject::Create("Recorder").AddComponent<ScreenshotRecorder>();
        recorder._folder = c.folder;
        recorder._recordingType = ScreenshotRecorder::RecordingType::Interval;
        recorder._interval = 2;
        Warnings warnings;
        backend.RunFrames(20, 0.02f);
        script.Detach();
        EXPECT_FALSE(recorder.IsRecording());
        EXPECT_EQ(recorder.SavedCount(), 0);
        EXPECT_EQ(warnings.seen.size(), 1u) << "one warning, not one a frame";
        EXPECT_FALSE(fs::exists(data.parent_path() / "escaped"));
        EXPECT_FALSE(fs::exists("/tmp/zorbin-shots-abs"));
        DataFolder::ClearOverride();
        fs::remove_all(data);
    }
}

TEST(ScreenshotRecorderTest, PauseTogglesWithPAndRestoresTheTimeScale) {
    FreshDataFolder("pause");
    HeadlessBackend backend;
    InputScript script;
    script.Attach(backend.GetRuntime());
    GameObject::Create("Recorder").AddComponent<ScreenshotRecorder>();
    // A value other than 1 tells restoring the old scale from resetting it to the default.
    Time::SetTimeScale(0.75f);
    script.KeyPress(2, KeyCode::P).KeyPress(5, KeyCode::P);
    // Four frames take in the P at 2, three more the P at 5. The second press has to work while
    // the time scale is 0.
    backend.RunFrames(4, 0.02f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    backend.RunFrames(3, 0.02f);
    EXPECT_EQ(Time::TimeScale(), 0.75f);
    script.Detach();
    Time::SetTimeScale(1.0f);
    DataFolder::ClearOverride();
    EXPECT_EQ(ScreenshotRecorder::ShotFileName("Shots", 7), (fs::path("Shots") / "0007 shot.png").string());
}

}  // namespace
}  // namespace zorbin
