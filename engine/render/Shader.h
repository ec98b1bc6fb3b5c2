#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/ShaderValue.h"

namespace zorbin {

class Texture;
class RenderTexture;

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied, Multiply };
enum class CullMode { Back, Front, Off };
enum class DepthTest { LessEqual, Always };

// One draw pass: GLSL kept to the GLES 3.0 subset, written without the version line (the
// device adds the right one). Vertex inputs are a_Position, a_Normal, a_Color and a_UV;
// uniforms named like properties ("_MainTex", "_TintColor", "_FogColor") take the material's
// value, else the global one, else the shader's default. The renderer also provides
// zorbin_ObjectToWorld, zorbin_MatrixVP, zorbin_WorldSpaceCameraPos, zorbin_Time
// (t/20, t, 2t, 3t) and zorbin_ScreenParams (target width, height, 1/width, 1/height).
struct ShaderPass {
    std::string vertexSource;
    std::string fragmentSource;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    // Pulls the pass towards the camera (decals drawn over geometry).
    float depthBias = 0.0f;
    // Unique for the process; devices key compiled programs by it.
    uint64_t id = 0;
};

struct ShaderDefault {
    std::string name;
    glm::vec4 value{0.0f};
};

// A named set of passes with a render queue (below 2500 opaque, from 2500 transparent) and
// default property values. Shaders are registered by name and live for the process.
// Global properties are shared by every material: components write fog, focus and random
// values here every frame.
class Shader final {
public:
    static constexpr int kQueueGeometry = 2000;
    static constexpr int kQueueAlphaTest = 2450;
    static constexpr int kQueueTransparent = 3000;
    static constexpr int kQueueOverlay = 4000;

    // Registers (or replaces) the shader of that name.
    static std::shared_ptr<Shader> Create(std::string name, std::vector<ShaderPass> passes,
                                          int renderQueue = kQueueGeometry, std::vector<ShaderDefault> defaults = {});
    // Null with a warning when no shader has that name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    const std::string& Name() const { return _name; }
    int RenderQueue() const { return _renderQueue; }
    int PassCount() const { return static_cast<int>(_passes.size()); }
    const ShaderPass& Pass(int i) const { return _passes[static_cast<size_t>(i)]; }
    // The shader's default for a property, or null.
    const glm::vec4* Default(int propertyId) const;

    // Property names map to small stable ids for the whole process.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    static void SetGlobalFloat(std::string_view name, float v) { SetGlobalFloat(PropertyToID(name), v); }
    static void SetGlobalFloat(int id, float v);
    static void SetGlobalVector(std::string_view name, const glm::vec4& v) { SetGlobalVector(PropertyToID(name), v); }
    static void SetGlobalVector(int id, const glm::vec4& v);
    static void SetGlobalColor(std::string_view name, const Color& c) { SetGlobalColor(PropertyToID(name), c); }
    static void SetGlobalColor(int id, const Color& c) { SetGlobalVector(id, {c.r, c.g, c.b, c.a}); }
    static void SetGlobalMatrix(std::string_view name, const glm::mat4& m) { SetGlobalMatrix(PropertyToID(name), m); }
    static void SetGlobalMatrix(int id, const glm::mat4& m);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t) {
        SetGlobalTexture(PropertyToID(name), std::move(t));
    }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> t);
    static void SetGlobalTexture(int id, std::shared_ptr<RenderTexture> t);

    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static float GetGlobalFloat(int id);
    static glm::vec4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static glm::vec4 GetGlobalVector(int id);
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static Color GetGlobalColor(int id);
    // The global value, or null when never set.
    static const ShaderValue* FindGlobal(int id);
    // Forgets every global value (a fresh process state for tests).
    static void ClearGlobals();

private:
    Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue, std::vector<ShaderDefault> defaults);

    std::string _name;
    std::vector<ShaderPass> _passes;
    int _renderQueue;
    std::vector<std::pair<int, glm::vec4>> _defaults;
};

}  // namespace zorbin
