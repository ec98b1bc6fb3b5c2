/*
 * Turns the command line into one run of the game and an exit code. Main answers the options that
 * need no run, settles which data folder is in use, registers levels and scenes, and hands over to
 * the headless, screenshot or windowed runner. The runners share the same steps: a runtime,
 * RunExtras hooked onto it, a level or the first scene requested, frames stepped, then Quit. The
 * data folder must be chosen before the preference store is reset, because the store is opened on
 * that path. Options, files and levels that cannot be used end with exit code 2, a window or
 * OpenGL that fails with 1.
 */
#include "game/app/Application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>


#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/services/EngineServices.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScratchFolder.h"
#include "game/app/CommandLine.h"
#include "game/app/LevelRunner.h"
#include "game/app/ReplayFile.h"
#include "game/app/ReplayRecorder.h"
#include "game/data/ContentRoot.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/localization/LocalizationManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/ProgressTransfer.h"
#include "game/scenes/LevelArt.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/tools/DeveloperTools.h"

#if ZORBIN_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#endif

#ifndef ZORBIN_VERSION
#define ZORBIN_VERSION "0.0.0"
#endif

namespace zorbin {

namespace {

// One frame is a sixtieth of a second in headless, screenshot, windowed and recorded runs alike,
// so frame numbers in key lists and replays mean the same moment in each: frame 120 is two seconds
// in.
constexpr float kHeadlessFrameDelta = 1.0f / 60.0f;

// Names and keys in a message come from the user's files and arguments: the line stays one line.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "%s\n", Log::OneLine(message).c_str());
    // Callers return this value directly as the process exit code.
    return 2;
}

// Scripted key presses: "Key@frame" entries separated by commas (CommandLine::ParseKeys).
// Unknown entries are reported and skipped.
void ScriptKeys(InputScript& script, const std::string& list, const char* source) {
    std::vector<std::string> skipped;
    // Bad entries do not stop the run: "Escape@30,Foo@5" presses Escape at frame 30 and reports
    // Foo@5 on stderr.
    for (const ScriptedKeyPress& press : CommandLine::ParseKeys(list, skipped)) script.KeyPress(press.frame, press.key);
    for (const std::string& entry : skipped) std::fprintf(stderr, "zorbin: %s: skipped '%s'\n", source, entry.c_str());
}

// What every kind of run adds to its runtime: the scripted keys of --keys and the scene trace.
class RunExtras final {
public:
    // `screenshotKeys`: also the keys of ZORBIN_SCREENSHOT_KEYS.
    RunExtras(Runtime& runtime, const CommandLineOptions& o, bool screenshotKeys = false) {
        if (o.keys) ScriptKeys(_keys, *o.keys, "--keys");
        // The environment list adds to --keys and does not replace it; the variable is not even
        // read unless the caller asked for it.
        if (const char* list = screenshotKeys ? std::getenv("ZORBIN_SCREENSHOT_KEYS") : nullptr)
            ScriptKeys(_keys, list, "ZORBIN_SCREENSHOT_KEYS");
        // Attached after both lists are in, so the script is complete before the first frame runs.
        _keys.Attach(runtime);
        if (o.traceScenes)
            _trace = runtime.SceneLoadedEvent.Add([](Scene& scene, LoadSceneMode) {
                // Flushed at once, so a reader on a pipe sees each scene as it loads and the lines
                // survive a crash later in the run.
                std::printf("scene %s frame %d\n", scene.Name().c_str(), Time::FrameCount());
                std::fflush(stdout);
            });
        if (DeveloperTools::Enabled(o.dev)) DeveloperTools::Install(runtime.PersistentScene());
        _runtime = &runtime;
    }
    // Unhooks from the runtime, which must therefore outlive this object. The runners declare it
    // after their runtime or backend, so C++ destroys it first.
    ~RunExtras() {
        _keys.Detach();
        _trace.Reset();
    }
    // One object stands for one set of hooks; a copy would try to take the same hooks down a
    // second time.
    RunExtras(const RunExtras&) = delete;
    RunExtras& operator=(const RunExtras&) = delete;

private:
    InputScript _keys;
    Runtime* _runtime = nullptr;
    // Stays empty without --trace-scenes; the destructor resets it either way.
    Subscription _trace;
};

// Used by the runners when no --level was given. With no scene registered it logs an error and
// requests nothing, so the run goes on without a scene.
void StartFirstScene() {
    if (SceneRegistry::Count() == 0) {
        Log::Error("no scenes registered");
        return;
    }
    // ZORBIN_START_SCENE opens a scene of the menu path directly, for pictures of one screen.
    if (const char* scene = std::getenv("ZORBIN_START_SCENE"); scene && SceneRegistry::Find(scene)) {
        // A name the registry does not know falls through to the scene at index 0.
        SceneManager::LoadScene(scene);
        return;
    }
    SceneManager::LoadScene(0);
}

// Scratch folders of runs that keep nothing; the prefix also finds those of killed runs.
constexpr const char* kScratchPrefix = "zorbin-headless-";


// A file the run writes that is one it reads (a report over its replay, say) is refused before
// anything runs. Only existing outputs can be inputs; the check follows links.
std::string OutputClash(const CommandLineOptions& o) {
    std::vector<std::pair<std::string, std::string>> inputs;
    if (o.replay) inputs.emplace_back("replay", *o.replay);
    if (o.level && LevelSceneBuilder::IsLevelPath(*o.level)) inputs.emplace_back("level", *o.level);
    // Pointers to the optionals keep the flag beside its value, so a new output option needs just
    // one more entry here.
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--report", &o.report}, {"--record", &o.record}, {"--screenshot", &o.screenshot}};
    for (const auto& [flag, output] : outputs) {
        if (!*output) continue;
        for (const auto& [what, input] : inputs) {
            std::error_code ec;
            // With the error_code form, a missing file gives false and does not throw, so an
            // output that does not exist yet passes.
            if (std::filesystem::equivalent(**output, input, ec))
                return "zorbin: " + std::string(flag) + " " + **output + " would overwrite the " + what + " " + input;
        }
    }
    return {};
}

// Adds the path and the cause to the message, ready for UsageError; `error` is left alone on
// success.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::string why;
    if (FileIO::WriteAtomically(path, text, why)) return true;
    error = "zorbin: " + path + ": cannot be written (" + why + ")";
    return false;
}

// Plays a replay without a window. The exit code says only that the run took place and its report
// was delivered; how the run went stands in the report.
int RunReplay(const CommandLineOptions& o) {
    std::string error;
    auto replay = ReplayFile::Load(*o.replay, error);
    if (!replay) return UsageError("zorbin: " + error);
    HeadlessBackend backend;
    // An explicit --level wins over the level named in the replay.
    const auto scene = LevelRunner::SetupLevel(o.level.value_or(replay->level), error);
    if (!scene) return UsageError("zorbin: " + error);
    const LevelRunner::Report report = LevelRunner::Run(backend, *scene, *replay);
    backend.GetRuntime().Quit();
    if (o.report) {
        if (!WriteFileAtomically(*o.report, report.ToJson(), error)) return UsageError(error);
    } else {
        // Without --report the JSON goes to stdout, while messages go to stderr, so the output can
        // be piped.
        std::fputs(report.ToJson().c_str(), stdout);
    }
    return 0;
}

int RunHeadless(const CommandLineOptions& o) {
    // A replay brings its own input and length, so it branches off before the scripted keys and
    // the frame count are looked at.
    if (o.replay) return RunReplay(o);
    HeadlessBackend backend;
    RunExtras extras(backend.GetRuntime(), o);
    if (o.level) {
        std::string error;
        const auto scene = LevelRunner::SetupLevel(*o.level, error);
        if (!scene) return UsageError("zorbin: " + error);
        SceneManager::LoadScene(*scene);
    } else {
        StartFirstScene();
    }
    // The parser accepts --headless without --frames only when there is a replay, and that case
    // has already returned, so the count is set here.
    const int frames = o.frames.value_or(0);
    // A quit request from the game ends the run before the count is used up.
    for (int i = 0; i < frames && !backend.GetRuntime().QuitRequested(); ++i) backend.Step(kHeadlessFrameDelta);
    backend.GetRuntime().Quit();
    return 0;
}

#if ZORBIN_HAS_SDL
// Draws through the renderer for as long as the window lives.
bool InstallGlDevice() {
    auto device = CreateGlDevice();
    if (!device) {
        std::fprintf(stderr, "zorbin: this OpenGL cannot draw the game\n");
        return false;
    }
    // Ownership passes to Graphics; the runners take the device out again with SetDevice(nullptr)
    // when they are done.
    Graphics::SetDevice(std::move(device));
    return true;
}
#endif

// Opens things in the order they depend on each other: window, OpenGL device, input, sound, then
// the runtime. Failures before the runtime exists return directly; later ones go through `rc`, so
// the teardown at the end still runs.
int RunWindowed(const CommandLineOptions& o) {
#if ZORBIN_HAS_SDL
    if (o.level) {
        // A bad level is told before any window or sound device opens.
        std::string why;
        // Only the verdict matters here and the loaded level is dropped; SetupLevel prepares the
        // level again once the runtime exists.
        if (!LevelSceneBuilder::LoadLevel(*o.level, why)) return UsageError("zorbin: " + why);
    }
    SdlBackend window;
    SdlBackendOptions wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    wo.fullscreen = o.fullscreen;
    wo.needsDisplay = true;
    std::string error;
    if (!window.Open(wo, error)) {
        // A machine without a display gets exit code 2 and a hint at the modes to use instead; any
        // other failure to open gives 1.
        if (window.LacksDisplay()) return UsageError("zorbin: " + error + "; use --headless or --screenshot");
        std::fprintf(stderr, "zorbin: %s\n", Log::OneLine(error).c_str());
        return 1;
    }
    if (!InstallGlDevice()) return 1;
    SdlInput::Install(window);
    // No sound device is no reason not to play.
    SdlAudioDevice audio;
    // A failed open is logged as a warning and the run continues in silence.
    if (std::string audioError; !audio.Open(audioError)) Log::Warning(audioError);
    int rc = 0;
    {
        // The inner block ends the runtime's life before SetDevice(nullptr) below, so everything
        // the runtime tears down still has its device.
        Runtime runtime;
        InstallEngineServices(runtime);
        RunExtras extras(runtime, o);
        const auto scene = o.level ? LevelRunner::SetupLevel(*o.level, error) : std::nullopt;
        if (o.level && !scene) {
            // Sets `rc` and does not return, so Quit and the release of the device below are not
            // skipped.
            rc = UsageError("zorbin: " + error);
        } else {
            if (scene)
                SceneManager::LoadScene(*scene);
            else
                StartFirstScene();
            std::unique_ptr<ReplayRecorder> recorder;
            // Every frame is one display frame of the fixed time, as a recording runs: the runs
            // kept with the scores then play back exactly when watched.
            window.SetFixedFrameDelta(kHeadlessFrameDelta);
            if (o.record) {
                // Created before the first frame, so the recording starts with the run, and given
                // the same delta as the window. Main requires --level with --record, so the scene
                // is set here.
                recorder = std::make_unique<ReplayRecorder>(runtime, scene.value_or(""), kHeadlessFrameDelta, LevelSceneBuilder::Seed());
            }
            // The parser refuses --frames for a windowed run, so the value passed here is 0.
            window.Run(runtime, o.frames.value_or(0));
            // Saved once the window loop has ended. A failed save changes the exit code to 2, but
            // the shutdown below still happens.
            if (recorder && !recorder->Replay().Save(*o.record, error)) rc = UsageError("zorbin: " + error);
        }
        runtime.Quit();
    }
    Graphics::SetDevice(nullptr);
    return rc;
#else
    (void)o;
    std::fprintf(stderr, "zorbin: this build has no window; use --headless\n");
    return 2;
#endif
}

// Renders N frames at a fixed 60 per second (the same scene gives the same picture) and
// writes the last one as PNG.
int RunScreenshot(const CommandLineOptions& o) {
#if ZORBIN_HAS_SDL
    // The parser lets --screenshot through without --frames, so the count is checked here. Zero
    // frames would leave nothing drawn to read back.
    if (!o.frames || *o.frames < 1) return UsageError("zorbin: --screenshot needs --frames N with N at least 1");
    if (o.level) {
        // A bad level is told before any window opens.
        std::string why;
        if (!LevelSceneBuilder::LoadLevel(*o.level, why)) return UsageError("zorbin: " + why);
    }
    std::optional<ReplayFile> replay;
    if (o.replay) {
        std::string why;
        // Loaded ahead of the window, so a bad replay is reported before anything opens.
        replay = ReplayFile::Load(*o.replay, why);
        if (!replay) return UsageError("zorbin: " + why);
    }
    SdlBackend window;
    SdlBackendOptions wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    // Game time advances by a fixed step, so waiting for the display's refresh would only slow the
    // run down.
    wo.vsync = false;
    std::string error;
    if (!window.Open(wo, error)) {
        std::fprintf(stderr, "zorbin: %s\n", Log::OneLine(error).c_str());
        return 1;
    }
    if (!InstallGlDevice()) return 1;
    PngImage image;
    bool read = false;
    int rc = 0;
    {
        Runtime runtime;
        InstallEngineServices(runtime);
        // The drawable size in pixels can differ from the requested window size on high-density
        // displays. It is set before the level is built and refreshed before every frame.
        Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
        RunExtras extras(runtime, o, true);
        // A replay's inputs picture a played run: its frames count from the level's request, as here.
        InputScript replayKeys;
        if (replay) {
            // The replay's events become scripted input, attached before the scene is requested so
            // that none of the early frames are missed.
            for (const auto& e : replay->events) LevelRunner::Feed(replayKeys, e);
            replayKeys.Attach(runtime);
        }
        const auto scene = o.level ? LevelRunner::SetupLevel(*o.level, error) : std::nullopt;
        if (o.level && !scene) {
            rc = UsageError("zorbin: " + error);
        } else {
            if (scene)
                SceneManager::LoadScene(*scene);
            else
                StartFirstScene();
            // If the game asks to quit early, the picture shows the last frame that was reached.
            for (int i = 0; i < *o.frames && !runtime.QuitRequested(); ++i) {
                Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
                runtime.Frame(kHeadlessFrameDelta);
            }
            // Read while the runtime and device are still up. The result is kept in `read` and
            // judged after the teardown, so a failure here does not cut the teardown short.
            read = Graphics::ReadScreenPixels(image.rgba, image.width, image.height);
        }
        runtime.Quit();
    }
    Graphics::SetDevice(nullptr);
    // Tested before `read`, which is also false when the level failed; otherwise that error would
    // be followed by a misleading one about the read-back.
    if (rc != 0) return rc;
    if (!read) {
        std::fprintf(stderr, "zorbin: the frame could not be read back\n");
        return 1;
    }
    // The pixels are a copy in memory by now, so writing needs neither runtime nor device.
    if (!PngFile::Write(*o.screenshot, image)) return UsageError("zorbin: " + *o.screenshot + ": cannot be written");
    return 0;
#else
    (void)o;
    return UsageError("zorbin: this build has no window for --screenshot");
#endif
}

}  // namespace

// Checks run from cheap to costly, and refusals come before the game is set up. Combinations of
// flags are mostly settled in CommandLine::Parse; the checks here add those that need the scene
// list or the file system.
int Application::Main(int argc, char** argv) {
    // Drops the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) return UsageError(error);
    if (options->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("zorbin %s\n", ZORBIN_VERSION);
        return 0;
    }
    if (options->replay && !options->headless && !options->screenshot)
        return UsageError("zorbin: --replay plays headless: add --headless (or --screenshot to picture the run)");
    if (options->record && !options->level) return UsageError("zorbin: --record needs --level NAME");
    if (options->scene) {
        const auto& names = StartSceneNames();
        if (std::find(names.begin(), names.end(), *options->scene) == names.end()) {
            std::string known;
            // Joins the names with ", " for the message; the separator is left out before the
            // first.
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            return UsageError("zorbin: --scene: no such scene '" + *options->scene + "' (one of " + known + ")");
        }
        SetSceneAfterConsent(*options->scene);
    }
    if (std::string clash = OutputClash(*options); !clash.empty()) return UsageError(clash);
    // Headless and screenshot runs never touch the player's own save: without --data-dir they get
    // a fresh folder.
    std::unique_ptr<ScratchFolder> scratch;
    if (options->dataDir) {
        std::error_code ec;
        // A path that does not exist yet is accepted; only an existing file or other non-folder is
        // refused.
        if (std::filesystem::exists(*options->dataDir, ec) && !std::filesystem::is_directory(*options->dataDir, ec))
            return UsageError("zorbin: --data-dir " + *options->dataDir + ": not a folder");
        DataFolder::SetOverride(*options->dataDir);
    } else if (options->headless || options->screenshot) {
        // `scratch` is declared outside this branch and lives until Main returns, so the folder is
        // still held when the preferences are saved at the end.
        scratch = ScratchFolder::Create(kScratchPrefix, error);
        if (!scratch) return UsageError("zorbin: no scratch folder for this run: " + error + "; give --data-dir DIR");
        DataFolder::SetOverride(scratch->Path());
    }
    // Must follow the overrides above: opened earlier, the store would use the player's own folder
    // even in a headless run.
    PreferenceStore::ResetShared(DataFolder::Path());
    // The parser admits only zh and en, so anything other than en here is zh.
    if (options->language)
        LocalizationManager::ChooseLanguage(*options->language == "en" ? LanguageCode::EN : LanguageCode::ZH);
    if (options->exportProgress || options->importProgress) {
        const bool exporting = options->exportProgress.has_value();
        // The parser refuses both flags together, so when this is not an export the import path is
        // set.
        const bool done = exporting ? ProgressTransfer::Export(*options->exportProgress, error)
                                    : ProgressTransfer::Import(*options->importProgress, error);
        if (!done) return UsageError("zorbin: " + error);
        std::fprintf(stderr, "zorbin: %s %s\n", exporting ? "progress written to" : "progress merged from",
                     (exporting ? *options->exportProgress : *options->importProgress).c_str());
        return 0;
    }
    // A progress transfer has returned by now, so it does without content and scenes. The runners
    // need both, as they load levels and request scenes.
    ContentRoot::EnsureDefault();
    LevelArt::Install();
    RegisterGameScenes();
    const int rc = options->headless                          ? RunHeadless(*options)
                   : options->screenshot ? RunScreenshot(*options)
                                         : RunWindowed(*options);
    // Runs whatever exit code the runner gave, so settings changed during a run that ended in an
    // error are saved too.
    PreferenceStore::Shared().SaveIfDirty();
    return rc;
}

}  // namespace zorbin
