#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Graphics.h"

#if ZORBIN_HAS_SDL
#include "engine/backend/sdl/SdlBackend.h"
#endif

namespace zorbin::test {

// The GL driver (Mesa) keeps allocations of its own past the context's end, which the leak
// checker of sanitizer builds would blame on the test; those builds leave drawing to the
// plain build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif

// A real GL context in a small window of SDL's offscreen driver (no display needed), with
// the GL device installed. Tests skip when no context can be had.
class GlTestWindow {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    bool Open(std::string& error) {
        if (kSanitizerBuild) {
            error = "sanitizer build (the GL driver's own allocations would read as leaks)";
            return false;
        }
#if ZORBIN_HAS_SDL
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _sdl = std::make_unique<SdlBackend>();
        SdlBackendOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        if (!_sdl->Open(o, error)) return false;
        auto device = CreateGlDevice();
        if (!device) {
            error = "no usable GL device";
            return false;
        }
        Graphics::SetDevice(std::move(device));
        Screen::SetSize(_sdl->DrawableWidth(), _sdl->DrawableHeight());
        return true;
#else
        error = "built without SDL";
        return false;
#endif
    }

    void Close() {
        Graphics::SetDevice(nullptr);
        Screen::SetSize(1280, 720);
#if ZORBIN_HAS_SDL
        _sdl.reset();
#endif
    }

    // RGBA of the window's pixel (x, y) with y from the top.
    static std::vector<uint8_t> Pixels(int& w, int& h) {
        std::vector<uint8_t> rgba;
        Graphics::ReadScreenPixels(rgba, w, h);
        return rgba;
    }

private:
#if ZORBIN_HAS_SDL
    std::unique_ptr<SdlBackend> _sdl;
#endif
};

struct Rgba {
    int r, g, b, a;
};

inline Rgba PixelAt(const std::vector<uint8_t>& rgba, int w, int x, int yFromTop) {
    const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace zorbin::test
