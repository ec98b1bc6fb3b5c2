/*
 * Opens the GL window, turns SDL events into quit and pause requests, and runs the frame loop. Run
 * hooks PumpEvents to the runtime's FrameBeginEvent, so events are handled as part of a frame and
 * not between frames. After each frame come the present hook, the buffer swap and, if a target
 * rate is set, a wait for the next deadline. Window and context are held as untyped pointers and
 * cast back where SDL needs them.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace zorbin {

// The most recently constructed backend; a destructor clears it only if it still points at that
// object.
SdlBackend* SdlBackend::_current = nullptr;

SdlBackend::SdlBackend() { _current = this; }

SdlBackend::~SdlBackend() {
    // The context goes before the window it draws to, and the subsystems last.
    if (_glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    if (_window || _glContext) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (_current == this) _current = nullptr;
}

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

bool SdlBackend::Open(const SdlBackendOptions& options, std::string& error) {
    // Unless a video driver was asked for, a window needs an X or Wayland display; told before
    // SDL starts, so the message comes first and alone.
    const bool driverChosen = Set("SDL_VIDEODRIVER");
    if (options.needsDisplay && !driverChosen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        _lacksDisplay = true;
        error = "no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    // A mouse click is the desktop's touch; SDL's synthetic events in both directions would
    // count a tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The variables can be set while no display answers, and SDL then settles for a driver that
    // shows nothing. So the driver actually picked is checked too; one chosen through
    // SDL_VIDEODRIVER is accepted as it is.
    if (options.needsDisplay && !driverChosen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        _lacksDisplay = true;
        error = "no display to show the window on (no X or Wayland display could be opened)";
        return false;
    }
    // SDL reads these attributes when it creates the window and context, so they must come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Stored at once, so that the destructor frees the window if creating the context fails.
    _window = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    _glContext = context;
    SDL_GL_MakeCurrent(window, context);
    // -1 asks for adaptive vsync, which swaps a late frame immediately; where it is not supported
    // the call fails and plain vsync is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

// Pixels, not window units: on a high-DPI display this can be larger than the window's own size. 0
// without a window.
int SdlBackend::DrawableWidth() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
    return w;
}

int SdlBackend::DrawableHeight() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &w, &h);
    return h;
}

void SdlBackend::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

void SdlBackend::PumpEvents(Runtime& runtime) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: runtime.RequestQuit(); break;
            case SDL_APP_WILLENTERBACKGROUND: runtime.SetApplicationPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: runtime.SetApplicationPaused(false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SetApplicationPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: runtime.SetApplicationPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
        // Listeners get every event, including those handled above. The pointer is good only
        // during the call, as the next poll overwrites `e`.
        for (auto& l : _eventListeners) l(&e);
    }
}

void SdlBackend::Run(Runtime& runtime, int frameLimit) {
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // An absolute deadline: it moves on by whole periods, so a slightly late wake-up does not
    // delay the frames after it.
    Uint64 nextFrame = last;
    int frames = 0;
    const Subscription pump = runtime.FrameBeginEvent.Add([&] { PumpEvents(runtime); });
    while (!runtime.QuitRequested() && (frameLimit <= 0 || frames < frameLimit)) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Subtracted as integers and divided in double, since a float could not hold large counter
        // values exactly. The first measured delta is close to 0, because `last` was read just
        // before the loop.
        const float dt = _fixedFrameDelta > 0.0f
                             ? _fixedFrameDelta
                             : static_cast<float>(static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;
        // Read anew for each frame, so a resize reaches Screen without handling a resize event.
        Screen::SetSize(DrawableWidth(), DrawableHeight());
        runtime.Frame(dt);
        ++frames;
        if (_present) _present(DrawableWidth(), DrawableHeight());
        SwapBuffers();
        // Pace to the target frame rate when one is set (vsync may already do it).
        const int fps = Time::TargetFrameRate();
        if (fps > 0) {
            // At 60 fps and a counter of 1,000,000 ticks per second the period is 16,666 ticks.
            const Uint64 period = freq / static_cast<Uint64>(fps);
            nextFrame += period;
            const Uint64 after = SDL_GetPerformanceCounter();
            if (nextFrame > after) {
                const double wait = static_cast<double>(nextFrame - after) / static_cast<double>(freq);
                // SDL_Delay can oversleep, so it stops about 1 ms early and the loop below spins
                // to the deadline: with 10.5 ms left it sleeps 9 ms and spins 1.5 ms. Waits of 2
                // ms or less only spin.
                if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
                while (SDL_GetPerformanceCounter() < nextFrame) {
                }
            } else {
                nextFrame = after;  // fell behind: do not try to catch up
            }
        }
    }
}

}  // namespace zorbin
