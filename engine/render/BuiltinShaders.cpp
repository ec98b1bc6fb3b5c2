/*
 * Keeps the GLSL of the engine's own shaders as string constants and registers them with
 * Shader::Create. A stage is built by joining text: a prelude with inputs, uniforms and fog, then
 * for lit shaders the lighting function, then a body with main. Registration runs once and derives
 * most passes by copying an earlier one and changing what differs, so the order of its blocks
 * matters. The interface sources are complete without the preludes and are returned as they stand.
 */
#include "engine/render/BuiltinShaders.h"

#include "engine/render/Shader.h"

namespace zorbin {

namespace {

// Bodies must not declare these names again. GLSL wants a #version line before all else and none
// stands here, so one has to go in front of the joined text.
const char* kVertexPrelude = R"(
in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Color;
in vec2 a_UV;
uniform mat4 zorbin_ObjectToWorld;
uniform mat4 zorbin_MatrixVP;
uniform vec3 zorbin_WorldSpaceCameraPos;
uniform vec4 zorbin_Time;
uniform vec4 zorbin_ScreenParams;
)";

// Linear fog. An end at or before the start, such as two zeros, turns it off and avoids a division
// by zero. With start 10, end 50 and distance 30, f is 0.5; a fog alpha of 0.5 then mixes in a
// quarter of the fog colour.
const char* kFragmentPrelude = R"(
uniform vec3 zorbin_WorldSpaceCameraPos;
uniform vec4 zorbin_Time;
uniform vec4 zorbin_ScreenParams;
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
vec3 ApplyFog(vec3 color, float viewDistance) {
    if (_FogEnd <= _FogStart) return color;
    float f = clamp((viewDistance - _FogStart) / (_FogEnd - _FogStart), 0.0, 1.0);
    return mix(color, _FogColor.rgb, f * _FogColor.a);
}
)";

// Shared by the lit, unlit and particle shaders, so its outputs must keep matching the inputs of
// all their fragment bodies.
const char* kStandardVertex = R"(
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_Normal;
out vec3 v_World;
void main() {
    vec4 world = zorbin_ObjectToWorld * vec4(a_Position, 1.0);
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Normal = normalize(mat3(zorbin_ObjectToWorld) * a_Normal);
    v_World = world.xyz;
    gl_Position = zorbin_MatrixVP * world;
}
)";

// The sun and the sky's ambient of both lit shaders.
const char* kLighting = R"(
uniform vec4 _LightDirection;
uniform vec4 _LightColor;
uniform vec4 _AmbientSky;
uniform vec4 _AmbientGround;
vec3 ApplyLight(vec3 color, vec3 normal) {
    vec3 n = normalize(normal);
    float sun = max(dot(n, -normalize(_LightDirection.xyz)), 0.0);
    vec3 ambient = mix(_AmbientGround.rgb, _AmbientSky.rgb, n.y * 0.5 + 0.5);
    return color * (ambient + _LightColor.rgb * sun);
}
)";

// ApplyLight normalises again because interpolation shortens normals. One pointing up gets the
// full sky ambient (1 * 0.5 + 0.5 = 1), one pointing down the ground's, a level one an even mix.
// Light and fog leave alpha alone.
const char* kLitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_Normal;
in vec3 v_World;
out vec4 fragColor;
void main() {
    vec4 base = v_Color * _Color * texture(_MainTex, v_UV);
    vec3 lit = ApplyLight(base.rgb, v_Normal);
    fragColor = vec4(ApplyFog(lit, length(v_World - zorbin_WorldSpaceCameraPos)), base.a);
}
)";

// Lit over an array texture: the colour's alpha byte picks the layer (surfaces are opaque, so
// the alpha is free), and the sampler clamps it, so 255 reads the last layer. Alpha 254 (also
// the last layer) skips the light: such a surface draws exactly as "Zorbin/Unlit" would. Alpha
// 253 is a backdrop: "_BackdropTex" x "_Color" alone (no vertex colour, light or fog).
const char* kLitArrayVertex = R"(
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_Normal;
out vec3 v_World;
flat out float v_Layer;
flat out float v_Unlit;
flat out float v_Backdrop;
void main() {
    vec4 world = zorbin_ObjectToWorld * vec4(a_Position, 1.0);
    v_Color = vec4(a_Color.rgb, 1.0);
    v_Layer = floor(a_Color.a * 255.0 + 0.5);
    v_Unlit = v_Layer == 254.0 ? 1.0 : 0.0;
    v_Backdrop = v_Layer == 253.0 ? 1.0 : 0.0;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Normal = normalize(mat3(zorbin_ObjectToWorld) * a_Normal);
    v_World = world.xyz;
    gl_Position = zorbin_MatrixVP * world;
}
)";

// The flat inputs come from one vertex of the triangle, so its three vertices should carry the
// same alpha byte. Byte 3 arrives as 3/255 and is rounded back to 3, so a small float error cannot
// select layer 2. GLSL ES has no default precision for sampler2DArray, hence the highp.
const char* kLitArrayFragment = R"(
uniform highp sampler2DArray _MainTex;
uniform sampler2D _BackdropTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_Normal;
in vec3 v_World;
flat in float v_Layer;
flat in float v_Unlit;
flat in float v_Backdrop;
out vec4 fragColor;
void main() {
    if (v_Backdrop > 0.5) {
        fragColor = vec4(texture(_BackdropTex, v_UV).rgb * _Color.rgb, 1.0);
        return;
    }
    vec4 base = v_Color * _Color * texture(_MainTex, vec3(v_UV, v_Layer));
    vec3 lit = v_Unlit < 0.5 ? ApplyLight(base.rgb, v_Normal) : base.rgb;
    fragColor = vec4(ApplyFog(lit, length(v_World - zorbin_WorldSpaceCameraPos)), base.a);
}
)";

// Must give the same result as the alpha 254 path of kLitArrayFragment; change the two together.
const char* kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_Normal;
in vec3 v_World;
out vec4 fragColor;
void main() {
    vec4 c = v_Color * _Color * texture(_MainTex, v_UV);
    fragColor = vec4(ApplyFog(c.rgb, length(v_World - zorbin_WorldSpaceCameraPos)), c.a);
}
)";

// Tinted by "_TintColor", not "_Color". There is no fog here: in the additive variant each
// particle would add the fog colour to the scene again.
const char* kParticleFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_Normal;
in vec3 v_World;
out vec4 fragColor;
void main() {
    fragColor = v_Color * _TintColor * texture(_MainTex, v_UV);
}
)";

// v_Proj goes out undivided. Dividing by w per vertex would bend the projected image across a
// triangle and fail where w passes zero.
const char* kProjectorVertex = R"(
uniform mat4 zorbin_Projector;
out vec4 v_Proj;
out vec3 v_Normal;
void main() {
    vec4 world = zorbin_ObjectToWorld * vec4(a_Position, 1.0);
    v_Proj = zorbin_Projector * world;
    v_Normal = normalize(mat3(zorbin_ObjectToWorld) * a_Normal);
    gl_Position = zorbin_MatrixVP * world;
}
)";

const char* kProjectorFragment = R"(
uniform sampler2D _ShadowTex;
uniform vec4 _Color;
in vec4 v_Proj;
in vec3 v_Normal;
out vec4 fragColor;
void main() {
    vec3 p = v_Proj.xyz / v_Proj.w;
    if (v_Proj.w <= 0.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z < 0.0 || p.z > 1.0)
        discard;
    // Only surfaces facing up take the shadow; it fades towards the far plane.
    float facing = clamp(v_Normal.y * 2.0, 0.0, 1.0);
    float shade = texture(_ShadowTex, p.xy).r * _Color.a * facing * (1.0 - p.z * 0.5);
    fragColor = vec4(mix(vec3(1.0), _Color.rgb, shade), 1.0);
}
)";

// FullScreenVertexBody returns this too, so fragment bodies elsewhere may rely on the name v_UV.
const char* kBlitVertex = R"(
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
)";

const char* kBlitFragment = R"(
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_UV);
}
)";

// Has its own two-component a_Position, which would clash with the one in the vertex prelude.
// Pixels map to -1..1: x 320 on a width of 1280 gives 0.25 * 2 - 1 = -0.5.
const char* kUIVertex = R"(
in vec2 a_Position;
in vec2 a_UV;
in vec4 a_Color;
in float a_Mode;
uniform vec2 zorbin_UIScreenSize;
out vec2 v_UV;
out vec4 v_Color;
flat out float v_Mode;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Mode = a_Mode;
    gl_Position = vec4(a_Position / zorbin_UIScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Both textures are read before the mode is tested, since implicit-derivative lookups are
// undefined inside a branch that differs between neighbouring pixels.
const char* kUIFragment = R"(
// A run of commands in one draw: each vertex says what it reads (0 the colour texture, 1 the
// coverage texture's red as alpha, 2 nothing: plain colour).
uniform sampler2D zorbin_UITexture;
uniform sampler2D zorbin_UICoverage;
in vec2 v_UV;
in vec4 v_Color;
flat in float v_Mode;
out vec4 fragColor;
void main() {
    vec4 colour = texture(zorbin_UITexture, v_UV);
    float coverage = texture(zorbin_UICoverage, v_UV).r;
    vec4 t = v_Mode > 1.5 ? vec4(1.0) : (v_Mode > 0.5 ? vec4(1.0, 1.0, 1.0, coverage) : colour);
    fragColor = v_Color * t;
}
)";

std::string Vertex(const char* body) { return BuiltinShaders::VertexPrelude() + body; }
std::string Fragment(const char* body) { return BuiltinShaders::FragmentPrelude() + body; }

}  // namespace

// A function-local static is built on the first call, so this also works while other globals are
// being initialised.
const std::string& BuiltinShaders::VertexPrelude() {
    static const std::string s = kVertexPrelude;
    return s;
}

const std::string& BuiltinShaders::FragmentPrelude() {
    static const std::string s = kFragmentPrelude;
    return s;
}

const char* BuiltinShaders::FullScreenVertexBody() { return kBlitVertex; }

const char* BuiltinShaders::UIVertexSource() { return kUIVertex; }
const char* BuiltinShaders::UIFragmentSource() { return kUIFragment; }

void BuiltinShaders::EnsureRegistered() {
    static bool done = false;
    if (done) return;
    // Set before the first Create, so a call arriving during registration returns instead of
    // starting over.
    done = true;
    // White colours and a tiling of 1, 1, 0, 0 leave the texture as it is. "_LightDirection" is
    // the way the light travels: ApplyLight negates it, so the y of -0.8 lights surfaces from
    // above.
    const std::vector<ShaderDefault> common = {
        {"_Color", {1, 1, 1, 1}},
        {"_MainTex_ST", {1, 1, 0, 0}},
        {"_TintColor", {1, 1, 1, 1}},
        {"_LightDirection", {-0.35f, -0.8f, 0.45f, 0}},
        {"_LightColor", {0.75f, 0.72f, 0.66f, 1}},
        {"_AmbientSky", {0.62f, 0.66f, 0.74f, 1}},
        {"_AmbientGround", {0.42f, 0.40f, 0.44f, 1}},
    };
    ShaderPass lit;
    lit.vertexSource = Vertex(kStandardVertex);
    // kLighting has to precede the body, because GLSL needs a function declared before it is
    // called.
    lit.fragmentSource = Fragment(kLighting) + kLitFragment;
    Shader::Create("Zorbin/Lit", {lit}, Shader::kQueueGeometry, common);

    ShaderPass litArray = lit;
    litArray.vertexSource = Vertex(kLitArrayVertex);
    litArray.fragmentSource = Fragment(kLighting) + kLitArrayFragment;
    Shader::Create("Zorbin/LitArray", {litArray}, Shader::kQueueGeometry, common);

    ShaderPass unlit = lit;
    unlit.fragmentSource = Fragment(kUnlitFragment);
    Shader::Create("Zorbin/Unlit", {unlit}, Shader::kQueueGeometry, common);

    ShaderPass transparent = unlit;
    transparent.blend = BlendMode::Alpha;
    // Transparent surfaces overlap, and one that wrote depth could hide another drawn after it.
    transparent.depthWrite = false;
    transparent.cull = CullMode::Off;
    Shader::Create("Zorbin/UnlitTransparent", {transparent}, Shader::kQueueTransparent, common);

    ShaderPass particles = transparent;
    particles.fragmentSource = Fragment(kParticleFragment);
    Shader::Create("Zorbin/ParticlesAlpha", {particles}, Shader::kQueueTransparent, common);
    // The braces above copied the pass, so changing the blend here leaves the alpha variant
    // untouched.
    particles.blend = BlendMode::Additive;
    Shader::Create("Zorbin/ParticlesAdditive", {particles}, Shader::kQueueTransparent, common);

    ShaderPass projector;
    projector.vertexSource = Vertex(kProjectorVertex);
    projector.fragmentSource = Fragment(kProjectorFragment);
    projector.blend = BlendMode::Multiply;
    projector.depthWrite = false;
    // The projector redraws surfaces whose depth is already stored; the bias keeps the two from
    // fighting over rounding differences.
    projector.depthBias = 1.0f;
    // One past the geometry queue, so it sorts after the opaque shaders above. The default alpha
    // of 0.8 is the shadow's strength.
    Shader::Create("Zorbin/ProjectorMultiply", {projector}, Shader::kQueueGeometry + 1,
                   {{"_Color", {0.35f, 0.35f, 0.42f, 0.8f}}});

    ShaderPass blit;
    blit.vertexSource = Vertex(kBlitVertex);
    blit.fragmentSource = Fragment(kBlitFragment);
    blit.cull = CullMode::Off;
    // The copy must cover its target whatever depth is there, and either winding of the quad will
    // do.
    blit.depthTest = DepthTest::Always;
    blit.depthWrite = false;
    Shader::Create("Hidden/Blit", {blit}, Shader::kQueueOverlay);
}

}  // namespace zorbin
