#pragma once

#include "engine/core/Color.h"

namespace zorbin {

// The GL side of presenting a frame, kept here so the window backend never includes GL.
class GlDevice final {
public:
    // Needs a current GL context.
    static void SetViewport(int width, int height);
    static void Clear(const Color& color);
    static const char* Version();
};

}  // namespace zorbin
