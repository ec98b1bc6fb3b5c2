/*
 * Turns the command line into a run of the game and its result into a process exit code. Main
 * parses the options, answers help and version requests at once, then registers the scenes and
 * hands over to a headless or a windowed loop. Both loops load scene 0 before the first frame and
 * quit the runtime at the end. The exit code is 0 on success, 1 when the window cannot open, and 2
 * for bad arguments or a build without a window.
 */
#include "game/core/Application.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/DataFolder.h"
#include "game/core/CommandLine.h"
#include "game/scenes/GameScenes.h"

#if ZORBIN_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/GlDevice.h"
#endif

#ifndef ZORBIN_VERSION
// Used when the build defines no version of its own.
#define ZORBIN_VERSION "0.0.0"
#endif

namespace zorbin {

namespace {

constexpr float kHeadlessFrameDelta = 1.0f / 60.0f;

void StartFirstScene() {
    if (SceneRegistry::Count() == 0) {
        Log::Error("no scenes registered");
        return;
    }
    SceneManager::LoadScene(0);
}

int RunHeadless(const CommandLineOptions& o) {
    HeadlessBackend backend;
    StartFirstScene();
    // Without a frame count, a headless run loads the first scene, steps no frames and quits.
    const int frames = o.frames.value_or(0);
    // Each step advances a fixed 1/60 s whatever the real time taken, so 120 frames are two
    // seconds of game time.
    for (int i = 0; i < frames && !backend.GetRuntime().QuitRequested(); ++i) backend.Step(kHeadlessFrameDelta);
    backend.GetRuntime().Quit();
    return 0;
}

int RunWindowed(const CommandLineOptions& o) {
#if ZORBIN_HAS_SDL
    SdlBackend window;
    SdlBackendOptions wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    wo.fullscreen = o.fullscreen;
    std::string error;
    if (!window.Open(wo, error)) {
        std::fprintf(stderr, "zorbin: %s\n", error.c_str());
        return 1;
    }
    // Declared after the window, so it is destroyed before it.
    Runtime runtime;
    window.SetPresentHook([](int w, int h) {
        GlDevice::SetViewport(w, h);
        GlDevice::Clear(Color(0.09f, 0.12f, 0.22f, 1.0f));
    });
    StartFirstScene();
    window.Run(runtime, o.frames.value_or(0));
    runtime.Quit();
    return 0;
#else
    (void)o;
    std::fprintf(stderr, "zorbin: this build has no window; use --headless\n");
    return 2;
#endif
}

}  // namespace

int Application::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("zorbin %s\n", ZORBIN_VERSION);
        return 0;
    }
    // The override goes in before scenes are registered or loaded, so that their data is looked up
    // in the chosen folder.
    if (options->dataDir) DataFolder::SetOverride(*options->dataDir);
    RegisterGameScenes();
    return options->headless ? RunHeadless(*options) : RunWindowed(*options);
}

}  // namespace zorbin
