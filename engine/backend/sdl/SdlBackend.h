#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zorbin {

class Runtime;

struct SdlBackendOptions {
    int width = 1280;  // a 16:9 window that fits every common desktop
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Zorbin";
    // A window someone looks at: without a display, SDL would fall back to drawing offscreen and
    // the game would run unseen. Open fails instead (LacksDisplay() tells why).
    bool needsDisplay = false;
};

// The real window: an SDL2 window with a GL 3.3 core context, the event pump and frame
// pacing. Engine modules hook in through the listeners (the input translator receives raw
// events as `const void*` pointing at an SDL_Event, so only this folder sees SDL types).
class SdlBackend final {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False with `error` filled when no window or GL context can be had.
    bool Open(const SdlBackendOptions& options, std::string& error);
    // After a failed Open: it failed because there is no display to show a window on.
    bool LacksDisplay() const { return _lacksDisplay; }

    // Runs frames until the application quits or `frameLimit` frames ran (0: no limit).
    void Run(Runtime& runtime, int frameLimit = 0);

    int DrawableWidth() const;
    int DrawableHeight() const;
    void SwapBuffers();

    using EventListener = std::function<void(const void* sdlEvent)>;
    void AddEventListener(EventListener listener) { _eventListeners.push_back(std::move(listener)); }
    // Called once per frame after the runtime frame, before the buffers are swapped.
    using PresentHook = std::function<void(int drawableWidth, int drawableHeight)>;
    void SetPresentHook(PresentHook hook) { _present = std::move(hook); }

    // With a positive value every frame advances the runtime by exactly this much (recording a
    // replay); otherwise by the measured frame time.
    void SetFixedFrameDelta(float seconds) { _fixedFrameDelta = seconds; }

    static SdlBackend* Current() { return _current; }

private:
    void PumpEvents(Runtime& runtime);

    static SdlBackend* _current;
    void* _window = nullptr;
    void* _glContext = nullptr;
    std::vector<EventListener> _eventListeners;
    PresentHook _present;
    float _fixedFrameDelta = 0.0f;
    bool _lacksDisplay = false;
};

}  // namespace zorbin
