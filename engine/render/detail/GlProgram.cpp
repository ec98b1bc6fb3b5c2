/*
 * Turns a pair of GLSL bodies into a linked program plus a table of the uniforms that the linker
 * kept. Build compiles both stages, fixes the attribute slots, links, then asks the driver for the
 * active uniforms and sorts each into a renderer built-in or a shader property. Failure at any
 * stage frees the GL objects made so far and returns with the failed flag set. A GL context must
 * be current throughout.
 */
#include "engine/render/detail/GlProgram.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/render/Shader.h"

namespace zorbin {

namespace {

// The version line has to come first in GLSL, so the header is prepended and a body must not carry
// one of its own. Returns 0 on failure, with the log prefixed by the stage.
GLuint Compile(GLenum kind, const std::string& body, bool gles, std::string& error) {
    const std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                    : "#version 330 core\nprecision highp float;\n";
    const std::string src = header + body;
    const char* p = src.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GlProgram::Builtin BuiltinOf(const char* name) {
    using B = GlProgram::Builtin;
    struct Entry {
        const char* name;
        B builtin;
    };
    static const Entry entries[] = {
        {"zorbin_ObjectToWorld", B::ObjectToWorld}, {"zorbin_MatrixVP", B::MatrixVP},
        {"zorbin_WorldSpaceCameraPos", B::CameraPosition}, {"zorbin_Time", B::Time},
        {"zorbin_ScreenParams", B::ScreenParams}, {"zorbin_Projector", B::Projector},
        {"zorbin_UIScreenSize", B::UIScreenSize}, {"zorbin_UITexture", B::UITexture},
        {"zorbin_UICoverage", B::UICoverage},
    };
    for (const auto& e : entries)
        if (std::strcmp(e.name, name) == 0) return e.builtin;
    return B::None;
}

}  // namespace

GlProgram GlProgram::Build(const std::string& vertexBody, const std::string& fragmentBody, bool gles,
                           std::string& error) {
    GlProgram out;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, gles, error);
    // A failed vertex stage skips the fragment stage, so the error text still describes the first
    // failure.
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentBody, gles, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        out.failed = true;
        return out;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(prog, 0, "a_Position");
    glBindAttribLocation(prog, 1, "a_Normal");
    glBindAttribLocation(prog, 2, "a_Color");
    glBindAttribLocation(prog, 3, "a_UV");
    glBindAttribLocation(prog, 4, "a_Mode");
    glLinkProgram(prog);
    // GL keeps an attached shader alive until its program goes, so deleting here leaves nothing to
    // free later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(prog, sizeof(log) - 1, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(prog);
        out.failed = true;
        return out;
    }
    out.program = prog;
    // glUniform1i writes to the program in use, hence the bind. The function leaves program 0
    // bound, not the caller's previous one.
    glUseProgram(prog);
    GLint count = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
        // Arrays are reported with an index: "_Weights[0]" becomes "_Weights", one entry for the
        // whole array.
        if (char* bracket = std::strchr(name, '[')) *bracket = '\0';
        Uniform u;
        u.location = glGetUniformLocation(prog, name);
        if (u.location < 0) continue;
        u.type = type;
        u.builtin = BuiltinOf(name);
        if (u.builtin == Builtin::None) u.propertyId = Shader::PropertyToID(name);
        // Units count samplers only: a matrix, a sampler, a vector and a sampler yield units 0 and
        // 1.
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY) {
            u.textureUnit = nextUnit++;
            glUniform1i(u.location, u.textureUnit);
        }
        out.uniforms.push_back(u);
    }
    glUseProgram(0);
    return out;
}

void GlProgram::Destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}

}  // namespace zorbin
