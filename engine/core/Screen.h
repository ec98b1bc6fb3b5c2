#pragma once

namespace zorbin {

// The drawable size in pixels, set by the backend (the window's drawable size; 1280x720
// headless unless a test sets another).
class Screen final {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Dpi() { return _dpi; }
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline float _dpi = 96.0f;
};

}  // namespace zorbin
