/*
 * Draws meshes, streamed triangles, interface batches and full-screen passes through desktop
 * OpenGL or GLES, from 3.0 up. GPU copies of textures, meshes and render targets are made on first
 * use and stamped with the device's epoch and a version or size; a mismatch uploads or rebuilds
 * them. BeginFrame records the screen size that SetTarget uses, and SetTarget, SetCamera and
 * SetStream leave state that later draws read. GL state carries over between calls, so each draw
 * sets the blend, depth and cull state it needs. The GL context must be current throughout.
 */
#include "engine/render/detail/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/UIBatch.h"

namespace zorbin {

// What the device keeps between calls. The Size fields are the allocated bytes of the buffers
// beside them, not the bytes in use. target is a borrowed pointer, null for the window. programs
// is keyed by shader pass id and also holds programs that failed to build.
struct GlDevice::State {
    bool gles = false;
    GLuint streamVao = 0, streamVbo = 0, streamIbo = 0;
    size_t streamVboSize = 0, streamIboSize = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0, uiModeVbo = 0;
    size_t uiVboSize = 0, uiIboSize = 0, uiModeVboSize = 0;
    std::vector<uint8_t> uiModes;  // what each interface vertex reads, see the interface shader
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
    GLuint white = 0;
    GLuint whiteArray = 0;  // what an array sampler reads without a texture
    std::unordered_map<uint64_t, GlProgram> programs;
    GlProgram ui;
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    RenderTexture* target = nullptr;
    int targetWidth = 1, targetHeight = 1;
    int screenWidth = 1, screenHeight = 1;
    bool invertCulling = false;
    std::vector<uint8_t> scratch;
    std::shared_ptr<Shader> blit;
};

namespace {

// Describes RenderVertex to the bound vertex array. GL records the buffer bound to GL_ARRAY_BUFFER
// at each pointer call, so the vertex array and its vertex buffer must both be bound before this
// runs.
void SetupRenderVertexLayout() {
    const GLsizei stride = sizeof(RenderVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RenderVertex, uv)));
}

// Replaces a buffer's contents, growing its size to at least double: with capacity 1000, 1200
// bytes make it 2000 and 3000 bytes make it 3000. For an index buffer the right vertex array must
// be bound first, since the GL_ELEMENT_ARRAY_BUFFER binding belongs to the vertex array.
void Upload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan so the driver need not wait for draws still reading the old contents.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void ApplyBlend(BlendMode b) {
    switch (b) {
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha uses GL_ONE for the source so that coverage adds up: 0.5 over an opaque 1.0
            // gives 0.5 + 1.0 * 0.5 = 1.0, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Multiply:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
    }
}

}  // namespace

std::unique_ptr<RenderDevice> CreateGlDevice() { return GlDevice::Create(); }

std::unique_ptr<GlDevice> GlDevice::Create() {
    std::unique_ptr<GlDevice> d(new GlDevice());
    if (!d->Init()) return nullptr;
    return d;
}

GlDevice::GlDevice() : _s(std::make_unique<State>()) {}

// Deletes what the device itself made, so its GL context must still be current. Textures, meshes
// and render textures are not covered; their GPU objects go through the Release methods.
GlDevice::~GlDevice() {
    for (auto& [id, p] : _s->programs) p.Destroy();
    _s->ui.Destroy();
    const GLuint buffers[] = {_s->streamVbo, _s->streamIbo, _s->uiVbo, _s->uiIbo, _s->uiModeVbo, _s->quadVbo, _s->quadIbo};
    glDeleteBuffers(7, buffers);
    const GLuint vaos[] = {_s->streamVao, _s->uiVao, _s->quadVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteTextures(1, &_s->white);
    glDeleteTextures(1, &_s->whiteArray);
}

void GlDevice::SetViewport(int width, int height) { glViewport(0, 0, width, height); }

void GlDevice::Clear(const Color& c) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

const char* GlDevice::Version() { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

// Builds the objects that do not depend on a scene. The version check comes before any of them is
// made. A broken interface shader fails the whole device, while another shader that fails only
// loses its own draws.
bool GlDevice::Init() {
    if (epoxy_gl_version() < 30) {
        Log::Warning("OpenGL 3.0 or GLES 3.0 is needed to draw; the game runs without drawing");
        return false;
    }
    _s->gles = !epoxy_is_desktop_gl();
    glGenVertexArrays(1, &_s->streamVao);
    glGenBuffers(1, &_s->streamVbo);
    glGenBuffers(1, &_s->streamIbo);
    glBindVertexArray(_s->streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, _s->streamVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _s->streamIbo);
    SetupRenderVertexLayout();

    glGenVertexArrays(1, &_s->uiVao);
    glGenBuffers(1, &_s->uiVbo);
    glGenBuffers(1, &_s->uiIbo);
    glBindVertexArray(_s->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _s->uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _s->uiIbo);
    const GLsizei uiStride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glGenBuffers(1, &_s->uiModeVbo);
    // The modes live in a buffer of their own, one byte per vertex, so DrawUI can fill them
    // without touching the caller's vertices. The bytes are not normalised, so 0, 1 and 2 reach
    // the shader as 0.0, 1.0 and 2.0.
    glBindBuffer(GL_ARRAY_BUFFER, _s->uiModeVbo);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);

    // Full-target quad for blits: clip-space corners, uv 0..1.
    RenderVertex quad[4];
    const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = glm::vec3(corners[i], 0.0f);
        quad[i].uv = corners[i] * 0.5f + 0.5f;
    }
    const uint32_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &_s->quadVao);
    glGenBuffers(1, &_s->quadVbo);
    glGenBuffers(1, &_s->quadIbo);
    glBindVertexArray(_s->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _s->quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _s->quadIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);
    SetupRenderVertexLayout();
    glBindVertexArray(0);

    glGenTextures(1, &_s->white);
    glBindTexture(GL_TEXTURE_2D, _s->white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &_s->whiteArray);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _s->whiteArray);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    std::string error;
    _s->ui = GlProgram::Build(BuiltinShaders::UIVertexSource(), BuiltinShaders::UIFragmentSource(), _s->gles, error);
    if (_s->ui.failed) {
        Log::Warning("The interface shader does not compile: " + error);
        return false;
    }
    _s->blit = Shader::Find("Hidden/Blit");
    glFrontFace(GL_CW);
    return true;
}

// Records the screen size, at least 1 by 1 because SetUniforms divides by the target size.
// SetTarget copies it when the window becomes the target, so it must be current by then.
void GlDevice::BeginFrame(int screenWidth, int screenHeight) {
    _drawCalls = 0;
    _s->screenWidth = std::max(1, screenWidth);
    _s->screenHeight = std::max(1, screenHeight);
}

void GlDevice::EndFrame() {
    glBindVertexArray(0);
    glUseProgram(0);
}

// --- resources -------------------------------------------------------------------------

namespace {

// Returns the GL name holding the texture's current pixels, uploading them first when needed. An
// upload rebinds the texture on the active unit, so callers choose the unit first. Any change that
// raises Version, filter and wrap included, sends the whole texture again.
GLuint TextureName(Texture& t, uint32_t epoch) {
    // Names from another device mean nothing in this context, and the same number may be some
    // other texture here, so they are forgotten rather than deleted.
    if (t.gpuDevice != epoch) {
        t.gpuHandle = 0;
        t.gpuVersion = 0;
        t.gpuDevice = epoch;
    }
    if (t.gpuHandle && t.gpuVersion == t.Version()) return t.gpuHandle;
    if (!t.gpuHandle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t.gpuHandle = name;
    }
    const GLenum target = t.IsArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    glBindTexture(target, t.gpuHandle);
    // Rows are tightly packed. With GL's default alignment of 4, an R8 row 5 pixels wide would be
    // read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const void* pixels = t.Pixels().data();
    const GLint internal = t.Format() == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    const GLenum format = t.Format() == TextureFormat::R8 ? GL_RED : GL_RGBA;
    if (t.IsArray())
        glTexImage3D(target, 0, internal, t.Width(), t.Height(), t.Layers(), 0, format, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(target, 0, internal, t.Width(), t.Height(), 0, format, GL_UNSIGNED_BYTE, pixels);
    // Every layer filters and wraps as a texture of its own would.
    const GLint filter = t.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Neither filter uses mipmaps. GL's default minifying filter does, and with only level 0
    // present the texture would be incomplete.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    t.gpuVersion = t.Version();
    return t.gpuHandle;
}

// Makes the GL objects for a render texture, or remakes them when its device, size or sample count
// has changed; a rebuild loses the contents. Building ends with framebuffer 0 bound, so SetTarget
// binds its framebuffer only afterwards.
void EnsureRenderTexture(RenderTexture& rt, uint32_t epoch) {
    const int samples = rt.AntiAliasing();
    if (rt.gpuDevice == epoch && rt.gpuFramebuffer && rt.gpuWidth == rt.Width() && rt.gpuHeight == rt.Height() &&
        rt.gpuSamples == samples)
        return;
    // Only names made by this device are deleted; those that were never created are 0, which GL
    // skips.
    if (rt.gpuDevice == epoch && rt.gpuFramebuffer) {
        GLuint fbos[] = {rt.gpuFramebuffer, rt.gpuMsaaFramebuffer};
        glDeleteFramebuffers(2, fbos);
        GLuint texs[] = {rt.gpuColorTexture, rt.gpuDepthTexture};
        glDeleteTextures(2, texs);
        GLuint rbs[] = {rt.gpuDepthBuffer, rt.gpuMsaaColor, rt.gpuMsaaDepth};
        glDeleteRenderbuffers(3, rbs);
    }
    rt.gpuFramebuffer = rt.gpuColorTexture = rt.gpuDepthBuffer = rt.gpuDepthTexture = 0;
    rt.gpuMsaaFramebuffer = rt.gpuMsaaColor = rt.gpuMsaaDepth = 0;
    rt.gpuDevice = epoch;
    rt.gpuWidth = rt.Width();
    rt.gpuHeight = rt.Height();
    rt.gpuSamples = samples;
    const GLenum depthFormat = rt.DepthBits() >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;

    glGenTextures(1, &rt.gpuColorTexture);
    glBindTexture(GL_TEXTURE_2D, rt.gpuColorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.Width(), rt.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = rt.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &rt.gpuFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.gpuFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt.gpuColorTexture, 0);
    // A multisampled target gets no depth texture, so a pass that reads its depth gets the white
    // texel from BindTexture.
    if (rt.DepthBits() > 0 && samples <= 1) {
        // Depth as a texture, so full-screen passes can read how far each pixel is.
        glGenTextures(1, &rt.gpuDepthTexture);
        glBindTexture(GL_TEXTURE_2D, rt.gpuDepthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(depthFormat), rt.Width(), rt.Height(), 0, GL_DEPTH_COMPONENT,
                     rt.DepthBits() >= 24 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, rt.gpuDepthTexture, 0);
    }
    if (samples > 1) {
        // Drawing goes to multisampled buffers, resolved into the texture before sampling.
        glGenFramebuffers(1, &rt.gpuMsaaFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, rt.gpuMsaaFramebuffer);
        glGenRenderbuffers(1, &rt.gpuMsaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.gpuMsaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, rt.Width(), rt.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rt.gpuMsaaColor);
        if (rt.DepthBits() > 0) {
            glGenRenderbuffers(1, &rt.gpuMsaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, rt.gpuMsaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, rt.Width(), rt.Height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.gpuMsaaDepth);
        }
    }
    // A failure only warns. The recorded size and samples stay, so the next call returns early
    // instead of rebuilding and warning every time.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("Render texture \"" + rt.Name() + "\" is incomplete on this GPU");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies multisampled colour into the texture that shaders and ReadPixels read. SetTarget raises
// the flag and this clears it, so pixels drawn after a resolve reach the texture only once the
// target has been set again.
void Resolve(RenderTexture& rt) {
    if (!rt.gpuNeedsResolve || !rt.gpuMsaaFramebuffer) return;
    // Resolving happens while another target is bound for drawing; put it back after.
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    // The scissor box would cut the copy to the current target's rectangle. The test is turned
    // back on below because the device keeps it enabled from SetTarget on.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, rt.gpuMsaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rt.gpuFramebuffer);
    glBlitFramebuffer(0, 0, rt.Width(), rt.Height(), 0, 0, rt.Width(), rt.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    glEnable(GL_SCISSOR_TEST);
    rt.gpuNeedsResolve = false;
}

}  // namespace

// Deletes the GL name but leaves the fields of t as they are, so t must not be drawn again unless
// they are reset. The name must belong to the current context.
void GlDevice::ReleaseTexture(Texture& t) {
    GLuint name = t.gpuHandle;
    glDeleteTextures(1, &name);
}

void GlDevice::ReleaseMesh(Mesh& m) {
    GLuint buffers[] = {m.gpuVertexBuffer, m.gpuIndexBuffer};
    glDeleteBuffers(2, buffers);
    GLuint vao = m.gpuVertexArray;
    glDeleteVertexArrays(1, &vao);
}

void GlDevice::ReleaseRenderTexture(RenderTexture& rt) {
    // Falls back to the window first, so that _s->target does not go on pointing at a render
    // texture whose framebuffers are gone.
    if (_s->target == &rt) SetTarget(nullptr, {0, 0, _s->screenWidth, _s->screenHeight});
    GLuint fbos[] = {rt.gpuFramebuffer, rt.gpuMsaaFramebuffer};
    glDeleteFramebuffers(2, fbos);
    GLuint texs[] = {rt.gpuColorTexture, rt.gpuDepthTexture};
    glDeleteTextures(2, texs);
    GLuint rbs[] = {rt.gpuDepthBuffer, rt.gpuMsaaColor, rt.gpuMsaaDepth};
    glDeleteRenderbuffers(3, rbs);
}

// --- targets and state -----------------------------------------------------------------

void GlDevice::SetTarget(RenderTexture* target, const glm::ivec4& viewport) {
    if (target && target->IsBackbuffer()) target = nullptr;
    _s->target = target;
    if (target) {
        EnsureRenderTexture(*target, Epoch());
        glBindFramebuffer(GL_FRAMEBUFFER, target->gpuMsaaFramebuffer ? target->gpuMsaaFramebuffer : target->gpuFramebuffer);
        target->gpuNeedsResolve = target->gpuMsaaFramebuffer != 0;
        _s->targetWidth = target->Width();
        _s->targetHeight = target->Height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _s->targetWidth = _s->screenWidth;
        _s->targetHeight = _s->screenHeight;
    }
    glViewport(viewport.x, viewport.y, std::max(1, viewport.z), std::max(1, viewport.w));
    // The scissor box repeats the viewport because glClear ignores the viewport: without it,
    // clearing for a camera that covers half the screen would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, std::max(1, viewport.z), std::max(1, viewport.w));
}

// Clears the chosen parts inside the scissor box. The write masks are opened first because glClear
// obeys them, and DrawUI or a pass without depth writes may have left the depth mask off.
void GlDevice::Clear(bool color, bool depth, const Color& c) {
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void GlDevice::SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& position) {
    _s->view = view;
    _s->projection = projection;
    _s->viewProjection = projection * view;
    _s->cameraPosition = position;
}

// Swaps which winding counts as front, as needed when a view mirrors the scene and so reverses
// each triangle. The choice is stored because Blit overrides the winding and has to put it back.
void GlDevice::SetInvertCulling(bool invert) {
    _s->invertCulling = invert;
    glFrontFace(invert ? GL_CCW : GL_CW);
}

// Replaces the shared stream that Draw reads when it has no mesh, so draws from the old contents
// must come before this. The vertex array is bound first so that the index buffer binding lands in
// it and not in a mesh's vertex array.
void GlDevice::SetStream(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices) {
    glBindVertexArray(_s->streamVao);
    Upload(GL_ARRAY_BUFFER, _s->streamVbo, _s->streamVboSize, vertices.data(), vertices.size_bytes());
    Upload(GL_ELEMENT_ARRAY_BUFFER, _s->streamIbo, _s->streamIboSize, indices.data(), indices.size_bytes());
}

// --- drawing ---------------------------------------------------------------------------

namespace {

// Finds or builds the program for a pass. A failed build is stored too, so it is tried and logged
// once per pass id rather than on each draw. The pointer stays valid as the map grows, since
// unordered_map does not move its elements; null tells the caller to skip the draw.
GlProgram* ProgramFor(GlDevice::State& s, const ShaderPass& pass, const std::string& shaderName) {
    auto it = s.programs.find(pass.id);
    if (it == s.programs.end()) {
        std::string error;
        GlProgram p = GlProgram::Build(pass.vertexSource, pass.fragmentSource, s.gles, error);
        if (p.failed) Log::Warning("Shader \"" + shaderName + "\" does not compile: " + error);
        it = s.programs.emplace(pass.id, std::move(p)).first;
    }
    return it->second.failed ? nullptr : &it->second;
}

// Puts a texture on one unit. The order of the tests decides: array sampler, camera depth, blit
// source, the value's render texture, then its plain texture. Each path binds something, with
// white as the last resort, so the unit does not keep an earlier draw's texture.
void BindTexture(GlDevice::State& s, int unit, const ShaderValue* v, RenderTexture* mainOverride, uint32_t epoch,
                 bool depth, bool arraySampler) {
    // Chosen first because TextureName and EnsureRenderTexture bind on the active unit while they
    // upload or build.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (arraySampler) {
        // Only an array texture fits an array sampler; anything else reads white.
        Texture* t = v ? v->texture.get() : nullptr;
        glBindTexture(GL_TEXTURE_2D_ARRAY, t && t->IsArray() ? TextureName(*t, epoch) : s.whiteArray);
        return;
    }
    if (depth) {
        RenderTexture* rt = v ? v->renderTexture.get() : nullptr;
        if (rt) EnsureRenderTexture(*rt, epoch);
        // White reads as depth 1.0, the value Clear writes for the far plane.
        glBindTexture(GL_TEXTURE_2D, rt && rt->gpuDepthTexture ? rt->gpuDepthTexture : s.white);
        return;
    }
    if (mainOverride) {
        EnsureRenderTexture(*mainOverride, epoch);
        Resolve(*mainOverride);
        glBindTexture(GL_TEXTURE_2D, mainOverride->gpuColorTexture);
        return;
    }
    if (v && v->renderTexture) {
        EnsureRenderTexture(*v->renderTexture, epoch);
        Resolve(*v->renderTexture);
        glBindTexture(GL_TEXTURE_2D, v->renderTexture->gpuColorTexture);
        return;
    }
    // An array texture cannot be bound to GL_TEXTURE_2D, so it falls through to white.
    if (v && v->texture && !v->texture->IsArray()) {
        glBindTexture(GL_TEXTURE_2D, TextureName(*v->texture, epoch));
        return;
    }
    glBindTexture(GL_TEXTURE_2D, s.white);
}

}  // namespace

namespace {

// Fills the uniforms the program uses. Built-in ones come from the device state and the arguments.
// Others are looked up by property id, first in the material, then among the globals; plain values
// then try the shader's default and end as zero. material, projector and mainOverride may be null.
void SetUniforms(GlDevice::State& s, const GlProgram& prog, const Shader& shader, const Material* material,
                 const glm::mat4& objectToWorld, const glm::mat4* projector, RenderTexture* mainOverride,
                 uint32_t epoch) {
    const float t = Time::GetTime();
    static const int mainTexId = Shader::PropertyToID("_MainTex");
    static const int depthTexId = Shader::PropertyToID("_CameraDepthTexture");
    for (const auto& u : prog.uniforms) {
        using B = GlProgram::Builtin;
        switch (u.builtin) {
            case B::ObjectToWorld: glUniformMatrix4fv(u.location, 1, GL_FALSE, &objectToWorld[0][0]); continue;
            case B::MatrixVP: glUniformMatrix4fv(u.location, 1, GL_FALSE, &s.viewProjection[0][0]); continue;
            case B::CameraPosition: glUniform3fv(u.location, 1, &s.cameraPosition[0]); continue;
            // At 10 seconds the shader gets (0.5, 10, 20, 30).
            case B::Time: glUniform4f(u.location, t / 20.0f, t, t * 2.0f, t * 3.0f); continue;
            case B::ScreenParams:
                // An 800 by 400 target gives (800, 400, 0.00125, 0.0025).
                glUniform4f(u.location, static_cast<float>(s.targetWidth), static_cast<float>(s.targetHeight),
                            1.0f / static_cast<float>(s.targetWidth), 1.0f / static_cast<float>(s.targetHeight));
                continue;
            case B::Projector: {
                const glm::mat4 m = projector ? *projector : glm::mat4(1.0f);
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &m[0][0]);
                continue;
            }
            default: break;
        }
        if (u.propertyId < 0) continue;
        const ShaderValue* v = material ? material->Find(u.propertyId) : nullptr;
        if (!v) v = Shader::FindGlobal(u.propertyId);
        if (u.textureUnit >= 0) {
            BindTexture(s, u.textureUnit, v, u.propertyId == mainTexId ? mainOverride : nullptr, epoch,
                        u.propertyId == depthTexId, u.type == GL_SAMPLER_2D_ARRAY);
            continue;
        }
        glm::vec4 value(0.0f);
        if (v) {
            value = v->vector;
        } else if (const glm::vec4* d = shader.Default(u.propertyId)) {
            value = *d;
        }
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, &value[0]); break;
            case GL_FLOAT_MAT4: {
                const glm::mat4 m = v && v->kind == ShaderValue::Kind::Matrix ? v->matrix : glm::mat4(1.0f);
                glUniformMatrix4fv(u.location, 1, GL_FALSE, &m[0][0]);
                break;
            }
            case GL_INT: glUniform1i(u.location, static_cast<int>(value.x)); break;
            default: break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Sets each switch either on or off, since GL keeps whatever the previous draw left. A full-screen
// pass ignores the pass's depth, cull and bias settings and takes only its blend mode.
void ApplyPassState(const ShaderPass& pass, bool fullScreen) {
    ApplyBlend(pass.blend);
    if (fullScreen || pass.depthTest == DepthTest::Always) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    }
    glDepthMask(!fullScreen && pass.depthWrite ? GL_TRUE : GL_FALSE);
    if (fullScreen || pass.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (pass.depthBias != 0.0f && !fullScreen) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The sign is turned round: a positive bias lowers depth values, which brings the surface
        // towards the viewer and lets it win against the one it lies on.
        glPolygonOffset(-pass.depthBias, -pass.depthBias);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

}  // namespace

// Draws one pass of a mesh, or a range of the stream when mesh is null. A missing material or
// shader, a pass number out of range, a failed program or an empty index count ends it without a
// draw or a count.
void GlDevice::Draw(const DrawParams& d) {
    if (!d.material || !d.material->GetShader()) return;
    const Shader& shader = *d.material->GetShader();
    if (d.pass < 0 || d.pass >= shader.PassCount()) return;
    const ShaderPass& pass = shader.Pass(d.pass);
    GlProgram* prog = ProgramFor(*_s, pass, shader.Name());
    if (!prog) return;
    GLsizei count = 0;
    const void* offset = nullptr;
    if (d.mesh) {
        Mesh& mesh = const_cast<Mesh&>(*d.mesh);
        if (mesh.gpuDevice != Epoch()) {
            mesh.gpuVertexBuffer = mesh.gpuIndexBuffer = mesh.gpuVertexArray = 0;
            mesh.gpuVersion = 0;
            mesh.gpuDevice = Epoch();
        }
        if (!mesh.gpuVertexArray) {
            GLuint vao = 0, vbo = 0, ibo = 0;
            glGenVertexArrays(1, &vao);
            glGenBuffers(1, &vbo);
            glGenBuffers(1, &ibo);
            mesh.gpuVertexArray = vao;
            mesh.gpuVertexBuffer = vbo;
            mesh.gpuIndexBuffer = ibo;
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
            SetupRenderVertexLayout();
        }
        glBindVertexArray(mesh.gpuVertexArray);
        // Vertices and indices go up together whenever the version differs. The index upload has
        // no bind of its own: it goes to the buffer carried by the mesh's vertex array, which is
        // bound above.
        if (mesh.gpuVersion != mesh.Version()) {
            const auto& v = mesh.Interleaved();
            glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(RenderVertex)), v.data(),
                         mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(uint32_t)),
                         mesh.Triangles().data(), mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
            mesh.gpuVersion = mesh.Version();
        }
        count = static_cast<GLsizei>(mesh.IndexCount());
    } else {
        glBindVertexArray(_s->streamVao);
        count = static_cast<GLsizei>(d.indexCount);
        // GL takes a byte offset here: firstIndex 6 becomes 24.
        offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(uint32_t));
    }
    if (count <= 0) return;
    glUseProgram(prog->program);
    ApplyPassState(pass, false);
    // Stream vertices get the identity instead of objectToWorld, so their positions must already
    // be in world space.
    SetUniforms(*_s, *prog, shader, d.material, d.mesh ? d.objectToWorld : glm::mat4(1.0f), d.projector, nullptr,
                Epoch());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
    ++_drawCalls;
}

// Draws the batch over the bound target in command order, one call for each run that RunEnd finds.
// Depth testing is off, so later commands cover earlier ones and the runs must keep their order.
void GlDevice::DrawUI(const UIBatch& batch) {
    if (batch.commands.empty() || batch.indices.empty()) return;
    // Each vertex's source, so a run of commands with different textures is one draw.
    auto& modes = _s->uiModes;
    modes.resize(batch.vertices.size());
    for (const auto& c : batch.commands) {
        if (!batch.Drawable(c)) continue;
        // 0 stands for a colour texture, 1 for a coverage texture and 2 for plain colour. A vertex
        // holds one mode, so commands with different kinds of source need vertices of their own.
        const uint8_t mode = !c.texture ? 2 : (c.alphaTexture ? 1 : 0);
        for (uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k)
            if (const uint32_t v = batch.indices[k]; v < modes.size()) modes[v] = mode;
    }
    glBindVertexArray(_s->uiVao);
    Upload(GL_ARRAY_BUFFER, _s->uiVbo, _s->uiVboSize, batch.vertices.data(), batch.vertices.size() * sizeof(UIVertex));
    Upload(GL_ARRAY_BUFFER, _s->uiModeVbo, _s->uiModeVboSize, modes.data(), modes.size());
    Upload(GL_ELEMENT_ARRAY_BUFFER, _s->uiIbo, _s->uiIboSize, batch.indices.data(),
           batch.indices.size() * sizeof(uint32_t));
    glUseProgram(_s->ui.program);
    ApplyBlend(BlendMode::Alpha);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    const float w = static_cast<float>(batch.screenWidth > 0 ? batch.screenWidth : _s->screenWidth);
    const float h = static_cast<float>(batch.screenHeight > 0 ? batch.screenHeight : _s->screenHeight);
    GLint texLoc = -1, coverageLoc = -1, sizeLoc = -1;
    for (const auto& u : _s->ui.uniforms) {
        if (u.builtin == GlProgram::Builtin::UITexture) texLoc = u.location;
        if (u.builtin == GlProgram::Builtin::UICoverage) coverageLoc = u.location;
        if (u.builtin == GlProgram::Builtin::UIScreenSize) sizeLoc = u.location;
    }
    if (sizeLoc >= 0) glUniform2f(sizeLoc, w, h);
    // The units are fixed, colour on 0 and coverage on 1, and must match the bind calls in the
    // loop below. A location of -1 means the program has no such uniform.
    if (texLoc >= 0) glUniform1i(texLoc, 0);
    if (coverageLoc >= 0) glUniform1i(coverageLoc, 1);
    glEnable(GL_SCISSOR_TEST);
    const auto bind = [this](int unit, const Texture* t) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        if (t && !t->IsArray())
            glBindTexture(GL_TEXTURE_2D, TextureName(const_cast<Texture&>(*t), Epoch()));
        else
            glBindTexture(GL_TEXTURE_2D, _s->white);
    };
    for (size_t i = 0; i < batch.commands.size();) {
        const UIDrawCommand& c = batch.commands[i];
        if (!batch.Drawable(c)) {
            ++i;
            continue;
        }
        const size_t end = batch.RunEnd(i);
        const Texture* colour = nullptr;
        const Texture* coverage = nullptr;
        uint32_t indexCount = 0;
        // RunEnd lets at most one texture of each kind into a run, so a slot set twice gets the
        // same texture. The counts add up to one unbroken index range that starts at c.firstIndex.
        for (size_t k = i; k < end; ++k) {
            const UIDrawCommand& r = batch.commands[k];
            if (r.texture) (r.alphaTexture ? coverage : colour) = r.texture;
            indexCount += r.indexCount;
        }
        // Both sizes must be above zero to clip. The left edge is cut down to a whole pixel and
        // the right edge is rounded: x 10.6 and width 20 give a left edge of 10, a right edge of
        // 31 (from 31.1) and so a width of 21.
        if (c.clipRect.z > 0.0f && c.clipRect.w > 0.0f) {
            const GLint x = static_cast<GLint>(c.clipRect.x), y = static_cast<GLint>(c.clipRect.y);
            glScissor(x, y, std::max(0, static_cast<GLint>(c.clipRect.x + c.clipRect.z + 0.5f) - x),
                      std::max(0, static_cast<GLint>(c.clipRect.y + c.clipRect.w + 0.5f) - y));
        } else {
            glScissor(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
        }
        bind(1, coverage);
        bind(0, colour);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(c.firstIndex) * sizeof(uint32_t)));
        ++_drawCalls;
        i = end;
    }
    // Undoes the last clip, which would otherwise cut later clears and draws until the next
    // SetTarget.
    glScissor(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
}

// Runs one full-screen pass over the destination, with source read as _MainTex. Without a material
// that has a shader it uses pass 0 of the built-in blit shader. A null source leaves _MainTex to
// the material or the globals. The destination remains the current target afterwards.
void GlDevice::Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int passIndex) {
    const Shader* shader = material && material->GetShader() ? material->GetShader().get() : _s->blit.get();
    if (!shader) return;
    if (!material || !material->GetShader()) passIndex = 0;
    if (passIndex < 0 || passIndex >= shader->PassCount()) return;
    const ShaderPass& pass = shader->Pass(passIndex);
    GlProgram* prog = ProgramFor(*_s, pass, shader->Name());
    if (!prog) return;
    if (source && source->IsBackbuffer()) source = nullptr;
    RenderTexture* previous = _s->target;
    const int w = destination ? destination->Width() : _s->screenWidth;
    const int h = destination ? destination->Height() : _s->screenHeight;
    SetTarget(destination, {0, 0, w, h});
    glUseProgram(prog->program);
    ApplyPassState(pass, true);
    glFrontFace(GL_CW);
    SetUniforms(*_s, *prog, *shader, material, glm::mat4(1.0f), nullptr, source, Epoch());
    glBindVertexArray(_s->quadVao);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glFrontFace(_s->invertCulling ? GL_CCW : GL_CW);
    ++_drawCalls;
    (void)previous;
}

// Copies a target's pixels as RGBA, top row first, and sets width and height to match. A
// multisampled source is resolved first, as glReadPixels cannot read multisampled buffers.
bool GlDevice::ReadPixels(RenderTexture* source, std::vector<uint8_t>& rgba, int& width, int& height) {
    if (source && source->IsBackbuffer()) source = nullptr;
    if (source) {
        EnsureRenderTexture(*source, Epoch());
        Resolve(*source);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source->gpuFramebuffer);
        width = source->Width();
        height = source->Height();
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        width = _s->screenWidth;
        height = _s->screenHeight;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    _s->scratch.resize(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, _s->scratch.data());
    rgba.resize(_s->scratch.size());
    // GL returns the bottom row first, so rows are copied in reverse: with height 3, output row 0
    // comes from scratch row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &_s->scratch[static_cast<size_t>(height - 1 - y) * row], row);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Restore the draw binding the read may have disturbed on some drivers.
    if (_s->target)
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                          _s->target->gpuMsaaFramebuffer ? _s->target->gpuMsaaFramebuffer : _s->target->gpuFramebuffer);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace zorbin
