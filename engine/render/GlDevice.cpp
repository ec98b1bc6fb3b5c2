/*
 * Passes viewport, clear and version requests straight to whichever GL context is current; Clear
 * resets colour, depth and stencil together.
 */
#include "engine/render/GlDevice.h"

#include <epoxy/gl.h>

namespace zorbin {

void GlDevice::SetViewport(int width, int height) { glViewport(0, 0, width, height); }

void GlDevice::Clear(const Color& c) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

const char* GlDevice::Version() { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

}  // namespace zorbin
