#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorbin {

// A linked GL program with its uniforms sorted into the renderer's built-ins and named
// shader properties (samplers get fixed texture units at link time).
struct GlProgram {
    enum class Builtin {
        None,
        ObjectToWorld,
        MatrixVP,
        CameraPosition,
        Time,
        ScreenParams,
        Projector,
        UIScreenSize,
        UITexture,
        UICoverage,
    };
    struct Uniform {
        int location = -1;
        uint32_t type = 0;  // GL type enum
        int propertyId = -1;
        Builtin builtin = Builtin::None;
        int textureUnit = -1;
    };

    uint32_t program = 0;
    std::vector<Uniform> uniforms;
    bool failed = false;

    // Compiles and links; on failure `failed` is set and `error` says why.
    static GlProgram Build(const std::string& vertexBody, const std::string& fragmentBody, bool gles, std::string& error);
    void Destroy();
};

}  // namespace zorbin
