/*
 * Holds the game's own shader sources and registers them by name. EnsureRegistered puts the
 * built-in preludes in front of each body, sets up the pass states and creates the water, sky,
 * outline, glass particle and main effect shaders. The bodies use names such as a_Position,
 * zorbin_MatrixVP and ApplyFog without declaring them, so they compile only behind those preludes.
 * The outline and the glass particles start from copies of built-in passes, which must be
 * registered before they are looked up.
 */
#include "game/art/GameShaders.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Shader.h"

namespace zorbin {

namespace {

// The clip position is handed on undivided, because the division by w has to happen per pixel;
// dividing at the corners would bend the mirror image across a large quad.
const char* kWaterVertex = R"(
out vec4 v_Clip;
out vec3 v_World;
void main() {
    vec4 world = zorbin_ObjectToWorld * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Clip = zorbin_MatrixVP * world;
    gl_Position = v_Clip;
}
)";

// v_Clip is turned into a 0..1 screen position, where the mirror image is read; the clamp keeps
// rippled lookups inside the picture. The mirror's share is 0.55 at z = 0, 0.85 at z = 10 and
// stays at 0.9 from about z = 11.7. The 64th power leaves sparkle only at the very crests: a
// product of 0.95 already falls to about 0.04 before the 0.18. The max before it matters, as GLSL
// leaves pow undefined for a negative base.
const char* kWaterFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
uniform vec4 _DeepColor;
in vec4 v_Clip;
in vec3 v_World;
out vec4 fragColor;
void main() {
    vec2 screen = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
    float t = zorbin_Time.y;
    // Ripples move the mirror image a little, more on the near water than the far.
    vec2 ripple = vec2(sin(v_World.x * 1.7 + t * 1.3) + sin(v_World.z * 2.3 - t * 0.9),
                       cos(v_World.x * 1.1 - t * 1.1) + cos(v_World.z * 2.9 + t * 0.7)) * 0.004;
    vec3 reflection = texture(_MainTex, clamp(screen + ripple, 0.001, 0.999)).rgb;
    // Looking down at near water shows more of its body; far water is mostly mirror.
    float mirror = clamp(0.55 + v_World.z * 0.03, 0.55, 0.9);
    // The tint colours the water's body; the mirror image keeps its hues (a full tint turned
    // gold coins green and red blocks navy) and only leans a little towards the water.
    vec3 body = _DeepColor.rgb * _TintColor.rgb;
    vec3 mirrored = mix(reflection, reflection * _TintColor.rgb, 0.45) * 0.9;
    vec3 water = mix(body, mirrored, mirror);
    float sparkle = pow(max(0.0, sin(v_World.x * 3.1 + t * 2.0) * sin(v_World.z * 4.7 - t * 1.7)), 64.0) * 0.18;
    fragColor = vec4(ApplyFog(water + sparkle, length(v_World - zorbin_WorldSpaceCameraPos)), 1.0);
}
)";

// _MainTex_ST holds the texture scale in xy and the offset in zw, so a sky can be shifted or
// stretched through the material without touching the mesh.
const char* kSkyVertex = R"(
uniform vec4 _MainTex_ST;
out vec2 v_UV;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = zorbin_MatrixVP * (zorbin_ObjectToWorld * vec4(a_Position, 1.0));
}
)";

// No fog is applied here, unlike on the water: the sky lies so far away that fog by distance would
// wash out its gradient.
const char* kSkyFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_UV;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(_MainTex, v_UV).rgb * _Color.rgb, 1.0);
}
)";

// Depth of field from the camera's depth: pixels within "_FocusDepth" of the focus
// distance "_FocusOffset" stay sharp; beyond, the blur grows by "_FocusFalloff" per four
// units (so the play plane stays crisp and the far ranges soften); "_FocusDepth" 0 blurs
// everything.
const char* kEffectFragment = R"(
uniform sampler2D _ScreenTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ZBufferParams;
uniform float _FocusOffset;
uniform float _FocusDepth;
uniform float _FocusFalloff;
in vec2 v_UV;
out vec4 fragColor;
float LinearDepth(float d) {
    float n = _ZBufferParams.x, f = _ZBufferParams.y;
    if (_ZBufferParams.z > 0.5) return n + d * (f - n);
    float z = d * 2.0 - 1.0;
    return 2.0 * n * f / (f + n - z * (f - n));
}
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_ScreenTex, 0));
    vec4 sharp = texture(_ScreenTex, v_UV);
    float dist = LinearDepth(texture(_CameraDepthTexture, v_UV).r);
    float blur = _FocusDepth <= 0.0 ? 1.0 : clamp((abs(dist - _FocusOffset) - _FocusDepth) * _FocusFalloff * 0.25, 0.0, 1.0);
    vec4 soft = sharp;
    if (blur > 0.0) {
        vec4 sum = vec4(0.0);
        float weight = 0.0;
        for (int x = -2; x <= 2; ++x) {
            for (int y = -2; y <= 2; ++y) {
                float w = 1.0 / (1.0 + float(x * x + y * y));
                sum += texture(_ScreenTex, v_UV + vec2(float(x), float(y)) * texel * 1.25) * w;
                weight += w;
            }
        }
        soft = sum / weight;
    }
    vec4 c = mix(sharp, soft, blur);
    // A faint vignette keeps the eye on the middle.
    vec2 d = v_UV - 0.5;
    c.rgb *= 1.0 - dot(d, d) * 0.3;
    fragColor = vec4(c.rgb, 1.0);
}
)";

// See-through surfaces and alpha particles in one draw, so the trail, the gates and the dust
// sorted between them by distance stay one batch. Vertices with u from 2 are glass, drawn as
// "Zorbin/UnlitTransparent" without a texture (vertex colour x "_Color", fog); the others as
// "Zorbin/ParticlesAlpha" (vertex colour x "_TintColor" x "_MainTex").
const char* kGlassParticlesVertex = R"(
uniform vec4 _MainTex_ST;
out vec4 v_Color;
out vec2 v_UV;
out vec3 v_World;
flat out float v_Glass;
void main() {
    vec4 world = zorbin_ObjectToWorld * vec4(a_Position, 1.0);
    v_Color = a_Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Glass = a_UV.x >= 2.0 ? 1.0 : 0.0;
    v_World = world.xyz;
    gl_Position = zorbin_MatrixVP * world;
}
)";

// v_Glass is flat, so one vertex decides for the whole triangle, and all three corners must agree
// on which side of u = 2 they lie. The vertex shader tests the raw u before scale and offset, so
// material settings cannot turn particles into glass. Only the glass branch takes fog, and it
// ignores the texture.
const char* kGlassParticlesFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _TintColor;
in vec4 v_Color;
in vec2 v_UV;
in vec3 v_World;
flat in float v_Glass;
out vec4 fragColor;
void main() {
    if (v_Glass > 0.5) {
        vec4 c = v_Color * _Color;
        fragColor = vec4(ApplyFog(c.rgb, length(v_World - zorbin_WorldSpaceCameraPos)), c.a);
    } else {
        fragColor = v_Color * _TintColor * texture(_MainTex, v_UV);
    }
}
)";

}  // namespace

// Later calls return at once. The flag is set before the work, so a shader skipped below because
// its base was not found is not tried again.
void GameShaders::EnsureRegistered() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string& vp = BuiltinShaders::VertexPrelude();
    const std::string& fp = BuiltinShaders::FragmentPrelude();

    // Culling is off because the water is a single flat quad, which would vanish when drawn from
    // its back.
    ShaderPass water;
    water.vertexSource = vp + kWaterVertex;
    water.fragmentSource = fp + kWaterFragment;
    water.cull = CullMode::Off;
    // Queued 50 after ordinary geometry, and with defaults for both colours, so a material that
    // sets neither still shows blue water.
    Shader::Create("Zorbin/Water", {water}, Shader::kQueueGeometry + 50,
                   {{"_TintColor", {1, 1, 1, 1}}, {"_DeepColor", {0.05f, 0.30f, 0.45f, 1}}});

    ShaderPass sky;
    sky.vertexSource = vp + kSkyVertex;
    sky.fragmentSource = fp + kSkyFragment;
    sky.cull = CullMode::Off;
    // The defaults of white, scale 1 and offset 0 leave the texture as it was painted.
    Shader::Create("Zorbin/Sky", {sky}, 1000, {{"_Color", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}});

    // Shells seen from inside: the unlit pass with the front faces culled.
    BuiltinShaders::EnsureRegistered();
    // Find has to come after the registration above. Pass(0) is copied, so changing the culling
    // here leaves the unlit shader itself alone. With only back faces drawn, a slightly larger
    // shell shows as a rim around the object inside it instead of covering it.
    if (const auto unlit = Shader::Find("Zorbin/Unlit")) {
        ShaderPass rim = unlit->Pass(0);
        rim.cull = CullMode::Front;
        Shader::Create("Zorbin/Outline", {rim}, Shader::kQueueGeometry,
                       {{"_Color", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}});
    }

    if (const auto particles = Shader::Find("Zorbin/ParticlesAlpha")) {
        // Starting from the particles' own pass keeps its blending and depth states; only the two
        // sources are replaced, so both kinds of surface can share one draw.
        ShaderPass glass = particles->Pass(0);
        glass.vertexSource = vp + kGlassParticlesVertex;
        glass.fragmentSource = fp + kGlassParticlesFragment;
        Shader::Create("Zorbin/GlassParticles", {glass}, Shader::kQueueTransparent,
                       {{"_Color", {1, 1, 1, 1}}, {"_TintColor", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}});
    }

    // The pass covers the screen and reads the depth picture, so it must neither be rejected by
    // depth nor write any. The shader first turns stored depth into distance, by a straight mix
    // when _ZBufferParams.z is set and by the perspective formula otherwise. The blur averages 5 x
    // 5 samples with weights from 1 in the middle down to 1/9 at the corners, and is skipped where
    // the blur amount is 0. In the screen's corners the vignette takes off 15 percent.
    ShaderPass effect;
    effect.vertexSource = vp + BuiltinShaders::FullScreenVertexBody();
    effect.fragmentSource = fp + kEffectFragment;
    effect.cull = CullMode::Off;
    effect.depthTest = DepthTest::Always;
    effect.depthWrite = false;
    Shader::Create("Zorbin/MainEffect", {effect}, Shader::kQueueOverlay);
}

}  // namespace zorbin
