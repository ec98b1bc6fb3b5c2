/*
 * Draws real frames through OpenGL and judges them by the pixels read back. One window serves the
 * whole suite, and each test is skipped if it could not be opened. Some tests look at single
 * pixels with a margin for rounding; others draw the same picture in two ways and demand equal
 * results, so that joining draws or textures cannot change what is seen. The text test lays out a
 * line from font glyphs and counts lit pixels in each glyph's box.
 */
#include <gtest/gtest.h>

#include "GlTestWindow.h"
#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/UIBatch.h"

namespace zorbin {
namespace {

// A quad over (a, c), uv 0..1, as one command of the interface batch.
void AddInterfaceQuad(UIBatch& b, glm::vec2 a, glm::vec2 c, Color col, const Texture* tex, bool alpha, glm::vec4 clip) {
    // The vertex and index counts are read before anything is added, so quads can be stacked in
    // one batch. A second quad gets base 4 and first 6, and its indices are 4, 5, 6, 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(b.vertices.size());
    b.vertices.push_back({{a.x, a.y}, {0, 0}, col});
    b.vertices.push_back({{a.x, c.y}, {0, 1}, col});
    b.vertices.push_back({{c.x, c.y}, {1, 1}, col});
    b.vertices.push_back({{c.x, a.y}, {1, 0}, col});
    const uint32_t first = static_cast<uint32_t>(b.indices.size());
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + k);
    b.commands.push_back({tex, alpha, clip, first, 6});
}

using namespace test;

// Opens the window once for all tests that use this fixture and keeps the outcome in static
// members. SetUp then skips each test, giving the stored reason, when there is no context;
// skipping there keeps the test body from running.
class GlDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _window = new GlTestWindow();
        _ok = _window->Open(_why);
    }
    static void TearDownTestSuite() {
        _window->Close();
        delete _window;
        _window = nullptr;
    }
    void SetUp() override {
        if (!_ok) GTEST_SKIP() << "no GL context: " << _why;
    }
    // Steps one frame and reads the window back at once. The width and height are outputs, filled
    // in by the read.
    static std::vector<uint8_t> Frame(HeadlessBackend& backend, int& w, int& h) {
        backend.Step(1 / 60.f);
        return GlTestWindow::Pixels(w, h);
    }

    static inline GlTestWindow* _window = nullptr;
    static inline bool _ok = false;
    static inline std::string _why;
};

TEST_F(GlDrawing, QuadIsDrawnInItsColourOverTheBackground) {
    HeadlessBackend backend;
    AddQuad("red", {0, 0, 0}, QuadMesh(4.0f), UnlitMaterial(Color::Red()));
    Camera& cam = AddCamera({0, 0, -10});
    cam.SetBackgroundColor(Color(0, 0, 1, 1));
    int w = 0, h = 0;
    const auto px = Frame(backend, w, h);
    ASSERT_EQ(w, GlTestWindow::kWidth);
    // The quad covers the middle of the view and leaves the corner to the background. The limits
    // allow for small differences in rounding.
    const Rgba mid = PixelAt(px, w, w / 2, h / 2);
    EXPECT_GT(mid.r, 240);
    EXPECT_LT(mid.g, 10);
    EXPECT_LT(mid.b, 10);
    const Rgba corner = PixelAt(px, w, 2, 2);
    EXPECT_LT(corner.r, 10);
    EXPECT_GT(corner.b, 240);
}

TEST_F(GlDrawing, SameSceneTwiceGivesTheSameBytes) {
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        // A new backend and scene for each run, so that equal bytes cannot come from state left
        // over from the first one.
        HeadlessBackend backend;
        for (int i = 0; i < 5; ++i)
            AddQuad("q", {static_cast<float>(i) * 2.0f - 4.0f, 0.5f * static_cast<float>(i % 2), 0},
                    QuadMesh(1.5f, {static_cast<uint8_t>(50 * i), 200, 90, 255}),
                    std::make_shared<Material>(Shader::Find("Zorbin/Lit")));
        AddCamera({0, 1, -9});
        int w = 0, h = 0;
        backend.RunFrames(2, 1 / 60.f);
        const auto px = GlTestWindow::Pixels(w, h);
        if (run == 0)
            first = px;
        else
            EXPECT_TRUE(px == first);
    }
}

// Surfaces that moved from textures and materials of their own into one material over an
// array texture (one draw) must look exactly as before: same texels, filtering, wrap, light.
TEST_F(GlDrawing, ArrayLayersDrawExactlyAsTheirOwnTextures) {
    const auto pattern = [](int seed) {
        auto t = std::make_shared<Texture>(8, 8);
        t->SetWrap(TextureWrap::Repeat);
        // The seed shifts the whole pattern, so the two textures differ, and a quad that read the
        // wrong layer would be noticed.
        for (size_t i = 0; i < t->Pixels().size(); ++i) t->Pixels()[i] = static_cast<uint8_t>((i * 37 + seed * 101) % 256);
        t->MarkDirty();
        return t;
    };
    const std::shared_ptr<Texture> textures[] = {pattern(1), pattern(2)};
    auto array = std::make_shared<Texture>(8, 8, 3);
    array->SetWrap(TextureWrap::Repeat);
    // Layers lie one after another in the pixel data, so layer l starts at l * LayerBytes(). The
    // third layer is filled with 255 and is plain white.
    for (int l = 0; l < 2; ++l)
        std::copy(textures[l]->Pixels().begin(), textures[l]->Pixels().end(),
                  array->Pixels().begin() + static_cast<std::ptrdiff_t>(array->LayerBytes() * static_cast<size_t>(l)));
    std::fill(array->Pixels().begin() + static_cast<std::ptrdiff_t>(array->LayerBytes() * 2), array->Pixels().end(),
              uint8_t{255});
    array->MarkDirty();

    std::vector<uint8_t> frames[2];
    // Run 0 draws each quad with a material of its own, run 1 draws all four with the shared array
    // material. Geometry, tilt, camera and _MainTex_ST are the same in both.
    for (int run = 0; run < 2; ++run) {
        HeadlessBackend backend;
        const bool layered = run == 1;
        auto shared = std::make_shared<Material>(Shader::Find("Zorbin/LitArray"));
        shared->SetMainTexture(array);
        shared->SetVector("_MainTex_ST", {3.0f, 2.0f, 0.25f, 0.0f});
        // Two patterned quads, one untextured (white) and one unlit (alpha 254), tilted so the
        // light varies.
        for (int i = 0; i < 4; ++i) {
            std::shared_ptr<Material> m = shared;
            if (!layered) {
                m = std::make_shared<Material>(Shader::Find(i == 3 ? "Zorbin/Unlit" : "Zorbin/Lit"));
                if (i < 2) m->SetMainTexture(textures[i]);
                m->SetVector("_MainTex_ST", {3.0f, 2.0f, 0.25f, 0.0f});
            }
            // In the array run the vertex alpha tells the shader how to treat each quad: 0 and 1
            // pick a patterned layer, 255 stands for no texture and 254 for unlit. The separate
            // materials need no such code and use 255 throughout.
            const uint8_t alphas[] = {0, 1, 255, 254};
            const uint8_t alpha = layered ? alphas[i] : 255;
            // Red is 120, 180 and 240 for the first three quads; for the fourth, 300 wraps round
            // to 44 in the cast. Both runs wrap alike, so the comparison still holds.
            MeshRenderer& q = AddQuad("q", {static_cast<float>(i) * 2.2f - 3.3f, 0, 0},
                                      QuadMesh(2.0f, {static_cast<uint8_t>(120 + 60 * i), 200, 160, alpha}), m);
            q.GetTransform().SetEulerAngles({20.0f * static_cast<float>(i), 25.0f, 0});
        }
        AddCamera({0, 0, -7});
        int w = 0, h = 0;
        frames[run] = Frame(backend, w, h);
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    int differing = 0, lit = 0;
    // Four bytes make a pixel, so both counters count pixels.
    for (size_t i = 0; i < frames[0].size(); i += 4) {
        // Colours only: the array shader's alpha is its own (the surfaces are opaque).
        differing += frames[0][i] != frames[1][i] || frames[0][i + 1] != frames[1][i + 1] || frames[0][i + 2] != frames[1][i + 2];
        lit += frames[0][i] + frames[0][i + 1] + frames[0][i + 2] > 30;
    }
    EXPECT_EQ(differing, 0);
    // The limit is a twentieth of all pixels. Without it, two equally empty frames would pass.
    EXPECT_GT(lit, static_cast<int>(frames[0].size() / 4 / 20));  // the quads were drawn
}

TEST_F(GlDrawing, BackFacesAreCulledUnlessCullingIsInverted) {
    HeadlessBackend backend;
    MeshRenderer& quad = AddQuad("q", {0, 0, 0}, QuadMesh(4.0f), UnlitMaterial(Color::Green()));
    quad.GetTransform().SetEulerAngles({0, 180, 0});  // faces away from the camera
    AddCamera();
    int w = 0, h = 0;
    auto px = Frame(backend, w, h);
    EXPECT_LT(PixelAt(px, w, w / 2, h / 2).g, 10);
    // The flag is global and affects each later draw, so it is set for one frame only and cleared
    // before the checks.
    Graphics::SetInvertCulling(true);
    px = Frame(backend, w, h);
    Graphics::SetInvertCulling(false);
    EXPECT_GT(PixelAt(px, w, w / 2, h / 2).g, 240);
}

TEST_F(GlDrawing, CameraIntoRenderTextureThenBlitThroughAMaterial) {
    HeadlessBackend backend;
    // Large enough to fill the view, so all samples of a pixel have the same colour and
    // antialiasing cannot change the values checked below.
    AddQuad("q", {0, 0, 0}, QuadMesh(40.0f), UnlitMaterial(Color(1, 0.5f, 0, 1)));
    Camera& cam = AddCamera();
    auto rt = std::make_shared<RenderTexture>(64, 64, 16);
    rt->SetAntiAliasing(4);
    cam.SetTargetTexture(rt);
    backend.Step(1 / 60.f);
    // An inverting pass over the texture, drawn to the window.
    ShaderPass invert;
    // The vertex positions are passed on as clip coordinates, with no camera matrix, so the blit's
    // geometry covers the target wherever the camera stands.
    invert.vertexSource = BuiltinShaders::VertexPrelude() +
                          "out vec2 v_UV; void main() { v_UV = a_UV; gl_Position = vec4(a_Position.xy, 0.0, 1.0); }";
    invert.fragmentSource =
        "uniform sampler2D _MainTex; in vec2 v_UV; out vec4 fragColor;"
        "void main() { fragColor = vec4(1.0 - texture(_MainTex, v_UV).rgb, 1.0); }";
    Material mat(Shader::Create("Test/Invert", {invert}));
    Graphics::Blit(rt.get(), nullptr, &mat, 0);
    int w = 0, h = 0;
    const auto px = GlTestWindow::Pixels(w, h);
    // The texture holds (1, 0.5, 0), and inverting it gives (0, 0.5, 1), or about 0, 127 and 255
    // in bytes. The camera drew into the texture, so this colour can only come from the blit.
    const Rgba c = PixelAt(px, w, w / 2, h / 2);
    EXPECT_LT(c.r, 10);
    EXPECT_NEAR(c.g, 127, 3);
    EXPECT_GT(c.b, 245);
    std::vector<uint8_t> texels;
    int tw = 0, th = 0;
    // Reading the texture itself still gives full red: the blit used it as a source and did not
    // change it.
    ASSERT_TRUE(Graphics::ReadPixels(rt.get(), texels, tw, th));
    EXPECT_EQ(tw, 64);
    EXPECT_GT(PixelAt(texels, tw, 32, 32).r, 245);
}

TEST_F(GlDrawing, InterfaceGlyphCoverageIsDrawnAndClipped) {
    HeadlessBackend backend;
    // A hand-made coverage texture: left half full, right half empty.
    auto glyphs = std::make_shared<Texture>(8, 8, TextureFormat::R8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) glyphs->Pixels()[static_cast<size_t>(y * 8 + x)] = 255;
    glyphs->MarkDirty();
    Subscription overlay = UIOverlayBuildEvent().Add([&](UIBatch& b) {
        auto quad = [&](glm::vec2 a, glm::vec2 c, Color col, const Texture* tex, bool alpha, glm::vec4 clip) {
            AddInterfaceQuad(b, a, c, col, tex, alpha, clip);
        };
        // The texture is stretched over 160 pixels, so its full half ends at x = 80. The pixel at
        // 40 is covered and the one at 120 is not.
        quad({0, 0}, {160, 180}, Color(1, 1, 0, 1), glyphs.get(), true, {});
        // The clip is x, y, width and height. It leaves x from 240 to 320 of this quad, so the
        // pixel at 200 stays empty and the one at 280 is filled.
        quad({160, 0}, {320, 180}, Color(0, 1, 1, 1), nullptr, false, {240, 0, 80, 180});
    });
    int w = 0, h = 0;
    const auto px = Frame(backend, w, h);
    overlay.Reset();
    const Rgba covered = PixelAt(px, w, 40, 90), uncovered = PixelAt(px, w, 120, 90);
    EXPECT_GT(covered.r, 240);
    EXPECT_GT(covered.g, 240);
    EXPECT_LT(covered.b, 10);
    EXPECT_LT(uncovered.r + uncovered.g, 20);  // coverage 0: nothing drawn over black
    EXPECT_LT(PixelAt(px, w, 200, 90).g, 10);   // outside the clip rectangle
    EXPECT_GT(PixelAt(px, w, 280, 90).b, 240);  // inside it
}

// Commands that differ only in their textures are one draw, and it must blend exactly as the
// draws one by one did: overlapping quads reading a colour texture, glyph coverage and none.
TEST_F(GlDrawing, InterfaceRunOfTexturesDrawsAsItsCommandsOneByOne) {
    auto colour = std::make_shared<Texture>(8, 8);
    for (size_t i = 0; i < colour->Pixels().size(); ++i) colour->Pixels()[i] = static_cast<uint8_t>((i * 53 + 7) % 256);
    colour->MarkDirty();
    auto glyphs = std::make_shared<Texture>(8, 8, TextureFormat::R8);
    for (size_t i = 0; i < glyphs->Pixels().size(); ++i) glyphs->Pixels()[i] = static_cast<uint8_t>((i * 29) % 256);
    glyphs->MarkDirty();
    std::vector<uint8_t> frames[2];
    int calls[2] = {};
    for (int split = 0; split < 2; ++split) {
        HeadlessBackend backend;
        Subscription overlay = UIOverlayBuildEvent().Add([&](UIBatch& b) {
            const glm::vec4 whole(0, 0, GlTestWindow::kWidth, GlTestWindow::kHeight);
            // In the split run the commands alternate between no clip and the full-window clip, so
            // no two neighbours match and each of the four is drawn alone. The clip is chosen from
            // the number of commands already in the batch, so the first gets none.
            auto quad = [&](glm::vec2 a, glm::vec2 c, Color col, const Texture* tex, bool alpha) {
                // Split: a clip covering the whole window, the same pixels as none, ends each run.
                const bool clip = split == 1 && b.commands.size() % 2 == 1;
                AddInterfaceQuad(b, a, c, col, tex, alpha, clip ? whole : glm::vec4(0));
            };
            // The four quads overlap and are partly transparent, so the result depends on the
            // order in which they are blended. The last one returns to the first texture, which
            // the joined draw must still have at hand.
            quad({10, 10}, {200, 150}, Color(1, 0.5f, 0.25f, 0.8f), colour.get(), false);
            quad({60, 40}, {260, 200}, Color(0.2f, 1, 0.6f, 0.7f), glyphs.get(), true);
            quad({120, 20}, {300, 120}, Color(0.3f, 0.3f, 1, 0.5f), nullptr, false);
            quad({30, 90}, {170, 220}, Color(1, 1, 1, 0.6f), colour.get(), false);
        });
        int w = 0, h = 0;
        frames[split] = Frame(backend, w, h);
        calls[split] = RenderSystem::Get().LastDrawCalls();
    }
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 4);
    EXPECT_TRUE(frames[0] == frames[1]);
    int lit = 0;
    for (size_t i = 0; i < frames[0].size(); i += 4) lit += frames[0][i] + frames[0][i + 1] + frames[0][i + 2] > 30;
    // Guards against two black frames passing as equal.
    EXPECT_GT(lit, 1000);
}

}  // namespace
}  // namespace zorbin

namespace zorbin {
namespace {

using namespace test;

// Lays a line of text out from the font's glyphs, as the interface does, and counts the
// lit pixels inside each glyph's box on screen.
std::vector<int> DrawLine(HeadlessBackend& backend, Font& font, const std::vector<uint32_t>& text) {
    const int px = 48;
    struct Box {
        glm::vec2 a, b;
    };
    std::vector<Box> boxes;
    Subscription overlay = UIOverlayBuildEvent().Add([&](UIBatch& b) {
        // Starts afresh on each build, so the boxes match the frame that is read back.
        boxes.clear();
        float pen = 20.0f;
        const float baseline = 60.0f;
        const uint32_t first = static_cast<uint32_t>(b.indices.size());
        for (uint32_t cp : text) {
            const GlyphInfo g = font.GetGlyph(cp, px);
            // A glyph without an atlas entry gets no quad and no box, but the pen still moves on.
            // The result can therefore be shorter than the text.
            if (g.inAtlas) {
                const glm::vec4 uv = font.Atlas().UVRect(g.atlasPos, g.size);
                // The vertical bearing runs from the baseline up to the top of the glyph, so the
                // bottom lies one glyph height below that. With a bearing of 35 and a height of
                // 40, the box starts at 60 + 35 - 40 = 55.
                const glm::vec2 a(pen + g.bearing.x, baseline + g.bearing.y - static_cast<float>(g.size.y));
                const glm::vec2 c = a + glm::vec2(g.size);
                const uint32_t base = static_cast<uint32_t>(b.vertices.size());
                b.vertices.push_back({a, {uv.x, uv.y}, Color::White()});
                b.vertices.push_back({{a.x, c.y}, {uv.x, uv.y + uv.w}, Color::White()});
                b.vertices.push_back({c, {uv.x + uv.z, uv.y + uv.w}, Color::White()});
                b.vertices.push_back({{c.x, a.y}, {uv.x + uv.z, uv.y}, Color::White()});
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + k);
                boxes.push_back({a, c});
            }
            pen += g.advance;
        }
        // The whole line is one command over the indices added since first. The texture is fetched
        // after the loop, so it is the atlas as the GetGlyph calls left it.
        b.commands.push_back({font.AtlasTexture().get(), true, {}, first, static_cast<uint32_t>(b.indices.size()) - first});
    });
    backend.Step(1 / 60.f);
    // Ends the handler, which refers to locals of this function. A later call on the same backend
    // then draws its own line alone.
    overlay.Reset();
    int w = 0, h = 0;
    const auto pixels = GlTestWindow::Pixels(w, h);
    std::vector<int> lit;
    // Interface y grows upwards while the rows given to PixelAt run the other way, hence h - 1 -
    // y. Pixels beyond the window are skipped, so text that runs off the edge cannot read outside
    // the buffer.
    for (const Box& box : boxes) {
        int n = 0;
        for (int y = static_cast<int>(box.a.y); y < static_cast<int>(box.b.y); ++y)
            for (int x = static_cast<int>(box.a.x); x < static_cast<int>(box.b.x); ++x)
                if (x >= 0 && x < w && y >= 0 && y < h && PixelAt(pixels, w, x, h - 1 - y).r > 128) ++n;
        lit.push_back(n);
    }
    return lit;
}

TEST_F(GlDrawing, TextDrawsVisibleGlyphsForChineseAndLatin) {
    auto font = Font::Default();
    if (!font) GTEST_SKIP() << "the WenQuanYi Micro Hei font is not installed";
    HeadlessBackend backend;
    const auto chinese = DrawLine(backend, *font, {0x4F60, 0x597D});  // 你好
    // The size check fails if any glyph was not drawn at all. The limits on lit pixels then catch
    // glyphs that are blank or nearly so; they are lower for Latin letters, which cover less of
    // their box.
    ASSERT_EQ(chinese.size(), 2u);
    for (int n : chinese) EXPECT_GT(n, 150);
    const auto latin = DrawLine(backend, *font, {'H', 'e', 'l', 'l', 'o'});
    ASSERT_EQ(latin.size(), 5u);
    for (int n : latin) EXPECT_GT(n, 40);
}

}  // namespace
}  // namespace zorbin
