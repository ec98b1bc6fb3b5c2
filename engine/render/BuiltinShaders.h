#pragma once

#include <string>

namespace zorbin {

// The engine's own shaders, registered on first use of Shader::Find:
//   "Zorbin/Lit"               vertex colour x "_Color" x "_MainTex", sun and sky light, fog
//   "Zorbin/LitArray"          as Lit over an array "_MainTex", the colour's alpha byte picking
//                              the layer (clamped); alpha 254 unlit, exactly as Unlit; 253
//                              a backdrop, "_BackdropTex" x "_Color" alone
//   "Zorbin/Unlit"             vertex colour x "_Color" x "_MainTex", fog
//   "Zorbin/UnlitTransparent"  as Unlit, alpha blended, no depth writes, both faces
//   "Zorbin/ParticlesAlpha"    particles, alpha blended
//   "Zorbin/ParticlesAdditive" particles, added
//   "Zorbin/ProjectorMultiply" projector pass multiplying "_ShadowTex" into the scene
//   "Hidden/Blit"              copies "_MainTex"
// and the preludes game shaders start from (inputs, the renderer's uniforms, the fog).
class BuiltinShaders final {
public:
    static void EnsureRegistered();
    // Vertex inputs and the renderer-provided uniforms.
    static const std::string& VertexPrelude();
    // The renderer's camera, time and target uniforms, the fog uniforms and
    // `vec3 ApplyFog(vec3 color, float viewDistance)`.
    static const std::string& FragmentPrelude();
    // The body of a vertex stage for full-screen passes (after VertexPrelude): the quad's
    // positions are already in clip space and "v_UV" carries its texture coordinates.
    static const char* FullScreenVertexBody();
    // The interface shaders (used by the devices directly).
    static const char* UIVertexSource();
    static const char* UIFragmentSource();
};

}  // namespace zorbin
