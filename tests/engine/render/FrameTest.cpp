/*
 * Follows a frame from the camera's hooks through image effects to the interface overlay, and
 * checks what reaches the device and how the draws are counted. A small component logs its
 * callbacks and can blit the image on, and overlay handlers fill the interface batch by hand.
 * Results come from the recording device or from the render system's count for the last frame.
 * Screen size, inverted culling and shader globals outlive a single test, so those that change the
 * first two put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingDevice.h"
#include "RenderTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/UIBatch.h"

namespace zorbin {
namespace {

using namespace test;

// Shared by every Hooks instance in this process and never cleared by the component. A test that
// reads it has to clear it first.
std::vector<std::string> g_log;

// Stands in for a camera effect. With a material it blits the image on; without one it leaves the
// destination unwritten. The two texture pointers are kept so that a test can compare them with
// the recorded targets after the frame.
class Hooks final : public Component {
public:
    void OnPreRender() override { g_log.push_back("pre"); }
    void OnRenderImage(RenderTexture& src, RenderTexture& dst) override {
        g_log.push_back("image");
        source = &src;
        destination = &dst;
        if (material) Graphics::Blit(&src, &dst, material.get(), 0);
    }
    void OnPostRender() override { g_log.push_back("post"); }
    std::shared_ptr<Material> material;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};

TEST(Frame, HooksRunAroundTheCameraAndTheImageGoesThroughTheEffect) {
    RecordingScope rec;
    HeadlessBackend backend;
    g_log.clear();
    Camera& cam = AddCamera();
    auto& hooks = cam.GetGameObject().AddComponent<Hooks>();
    hooks.material = UnlitMaterial();
    AddQuad("q", {0, 0, 0}, QuadMesh(), UnlitMaterial());
    backend.Step(1 / 60.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"pre", "image", "post"}));
    ASSERT_NE(hooks.source, nullptr);
    EXPECT_TRUE(hooks.destination->IsBackbuffer());
    // The scene was drawn into the source, then blitted to the window through the material.
    bool drewIntoSource = false;
    int blits = 0;
    // Goes through the raw calls because both draws and blits matter here. The window is recorded
    // as a null target, even though the hook was handed a RenderTexture object for it.
    for (const auto& c : rec.device->calls) {
        if (c.kind == "draw" && c.target == hooks.source) drewIntoSource = true;
        if (c.kind == "blit") {
            ++blits;
            EXPECT_EQ(c.source, hooks.source);
            EXPECT_EQ(c.target, nullptr);
            EXPECT_EQ(c.material, hooks.material.get());
        }
    }
    EXPECT_TRUE(drewIntoSource);
    EXPECT_EQ(blits, 1);
}

// The draw log lists each camera's draws with their material and counts what the passes, the
// hooks and the interface draw, adding up to the frame's draw calls; unset, it records nothing.
TEST(Frame, TheDrawLogAccountsForEveryDrawOfTheFrame) {
    // Three quads over two materials give two records with a material, and the overlay's single
    // command gives one without a camera. Whatever else the camera causes, such as the hook's
    // blit, counts only towards the total.
    HeadlessBackend backend;
    Camera& cam = AddCamera();
    auto& hooks = cam.GetGameObject().AddComponent<Hooks>();
    hooks.material = UnlitMaterial();
    auto lit = UnlitMaterial(), other = UnlitMaterial();
    AddQuad("a", {0, 0, 0}, QuadMesh(), lit);
    AddQuad("b", {1, 0, 0}, QuadMesh(), lit);
    AddQuad("c", {2, 0, 0}, QuadMesh(), other);
    Subscription overlay = UIOverlayBuildEvent().Add([](UIBatch& b) {
        for (int i = 0; i < 4; ++i) b.vertices.push_back({{0, 0}, {0, 0}, Color::White()});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(k);
        b.commands.push_back({nullptr, false, {}, 0, 6});
    });
    std::vector<RenderSystem::DrawRecord> log;
    RenderSystem::Get().SetDrawLog(&log);
    // Two frames are stepped so that a log that was not cleared would show four material records
    // instead of two.
    for (int frame = 0; frame < 2; ++frame) backend.Step(1 / 60.f);  // cleared at each frame
    // The render system holds a plain pointer to the local vector, so it has to be taken back
    // before the vector goes out of scope.
    RenderSystem::Get().SetDrawLog(nullptr);
    int total = 0, materials = 0, interface = 0;
    for (const auto& r : log) {
        total += r.calls;
        if (r.material) {
            EXPECT_EQ(r.camera, &cam);
            EXPECT_TRUE(r.material == lit.get() || r.material == other.get());
            ++materials;
        }
        if (!r.camera) interface += r.calls;
    }
    EXPECT_EQ(materials, 2);  // the two quads sharing a material are one draw
    EXPECT_EQ(interface, 1);
    EXPECT_EQ(total, RenderSystem::Get().LastDrawCalls());
    const size_t kept = log.size();
    // A further frame after the log was unset must leave the vector as it was.
    backend.Step(1 / 60.f);
    EXPECT_EQ(log.size(), kept);
}

TEST(Frame, AnEffectThatWritesNothingLetsTheImageThrough) {
    RecordingScope rec;
    HeadlessBackend backend;
    Camera& cam = AddCamera();
    cam.GetGameObject().AddComponent<Hooks>();  // no material: no blit of its own
    backend.Step(1 / 60.f);
    int copies = 0;
    // A null material sets the plain copy apart from an effect's own blit, and a null target means
    // the window. This copy brings the scene to the window when the hook has written nothing.
    for (const auto& c : rec.device->calls)
        if (c.kind == "blit" && c.material == nullptr && c.target == nullptr) ++copies;
    EXPECT_EQ(copies, 1);
}

TEST(Frame, TargetTextureSetBeforeRenderIsUsed) {
    RecordingScope rec;
    HeadlessBackend backend;
    Camera& cam = AddCamera();
    auto rt = std::make_shared<RenderTexture>(64, 32, 16);
    cam.SetTargetTexture(rt);
    AddQuad("q", {0, 0, 0}, QuadMesh(), UnlitMaterial());
    backend.Step(1 / 60.f);
    const auto draws = rec.device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The draw goes straight to the texture; a null target here would mean it went to the window.
    EXPECT_EQ(draws[0].target, rt.get());
}

TEST(Frame, InterfaceOverlayIsBuiltOncePerFrameSizedToTheScreenEvenWithoutCameras) {
    RecordingScope rec;
    HeadlessBackend backend;
    Screen::SetSize(800, 600);
    int builds = 0;
    Subscription overlay = UIOverlayBuildEvent().Add([&](UIBatch& b) {
        ++builds;
        // An empty command list on each build shows that the batch is reset between frames.
        EXPECT_TRUE(b.commands.empty());
        EXPECT_EQ(b.screenWidth, 800);
        EXPECT_EQ(b.screenHeight, 600);
        const uint32_t base = static_cast<uint32_t>(b.vertices.size());
        for (int i = 0; i < 4; ++i) b.vertices.push_back({{0, 0}, {0, 0}, Color::White()});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + k);
        b.commands.push_back({nullptr, false, {}, 0, 6});
    });
    backend.RunFrames(3, 1 / 60.f);
    // The handler is removed before the screen changes size, because it expects 800 x 600. The
    // size is then set back for the tests that follow.
    overlay.Reset();
    Screen::SetSize(1280, 720);
    EXPECT_EQ(builds, 3);
    // The count covers the last frame alone: 1, not 3.
    EXPECT_EQ(RenderSystem::Get().LastDrawCalls(), 1);
}

// The interface draws one call per run of commands: the same clip, indices following on, at
// most one colour and one coverage texture; the null device counts as the GL one draws.
TEST(Frame, InterfaceCommandsJoinWhileOneDrawCanTakeThem) {
    Texture a(1, 1), b(1, 1), glyphs(1, 1, TextureFormat::R8), other(1, 1, TextureFormat::R8);
    struct Cmd {
        const Texture* texture;
        bool alpha;
        bool clipped;
        uint32_t indexCount;
        bool gap;  // its indices do not follow the previous command's
    };
    struct Case {
        const char* what;
        std::vector<Cmd> commands;
        int calls;
    };
    // The expected count is the number of runs. A run has room for one colour and one coverage
    // texture at the same time, and a command without a texture fits into any run. That is why
    // colour, coverage and the first colour again still make one draw. A command with no indices
    // ends the run, so the two around it are drawn apart.
    const Case cases[] = {
        {"colour, coverage and plain", {{&a, false, false, 6, false}, {&glyphs, true, false, 6, false}, {nullptr, false, false, 6, false}}, 1},
        {"a second colour texture", {{&a, false, false, 6, false}, {&b, false, false, 6, false}}, 2},
        {"a second coverage texture", {{&glyphs, true, false, 6, false}, {&other, true, false, 6, false}}, 2},
        {"the first colour again", {{&a, false, false, 6, false}, {&glyphs, true, false, 6, false}, {&a, false, false, 6, false}}, 1},
        {"another clip", {{&a, false, false, 6, false}, {&a, false, true, 6, false}}, 2},
        {"indices elsewhere", {{&a, false, false, 6, false}, {&a, false, false, 6, true}}, 2},
        {"an empty command between", {{&a, false, false, 6, false}, {&a, false, false, 0, false}, {&a, false, false, 6, false}}, 2},
    };
    for (const Case& c : cases) {
        HeadlessBackend backend;
        Subscription overlay = UIOverlayBuildEvent().Add([&](UIBatch& batch) {
            for (int i = 0; i < 4; ++i) batch.vertices.push_back({{0, 0}, {0, 0}, Color::White()});
            uint32_t next = 0;
            for (const Cmd& cmd : c.commands) {
                // With a gap, six filler indices go in first and the command starts behind them.
                // In the case "indices elsewhere" the first command covers indices 0 to 5, the
                // filler 6 to 11 and the second command 12 to 17.
                if (cmd.gap) next += 6;
                // The k % 4 keeps each index within the four vertices added above.
                for (uint32_t k = 0; k < cmd.indexCount + (cmd.gap ? 6u : 0u); ++k) batch.indices.push_back(k % 4);
                // A clip of all zeros means that the command is not clipped.
                batch.commands.push_back({cmd.texture, cmd.alpha, cmd.clipped ? glm::vec4(0, 0, 10, 10) : glm::vec4(0),
                                          next, cmd.indexCount});
                next += cmd.indexCount;
            }
        });
        backend.Step(1 / 60.f);
        EXPECT_EQ(RenderSystem::Get().LastDrawCalls(), c.calls) << c.what;
    }
}

TEST(Frame, MirrorCullingIsHandedToTheDevice) {
    RecordingScope rec;
    HeadlessBackend backend;
    AddQuad("q", {0, 0, 0}, QuadMesh(), UnlitMaterial());
    Camera& mirror = AddCamera();
    // A disabled camera is left out of normal frames, but calling Render draws it at once, without
    // a step.
    mirror.SetEnabled(false);
    Graphics::SetInvertCulling(true);
    mirror.Render();
    // The flag is global, so it is cleared again. The recorded draw still shows it set, since the
    // device noted its value when the draw was made.
    Graphics::SetInvertCulling(false);
    const auto draws = rec.device->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].invertCulling);
}

TEST(Frame, GlobalsAreSharedByNameAndMaterialsOverrideThem) {
    Shader::SetGlobalFloat("_FrameTestValue", 0.25f);
    Shader::SetGlobalColor("_FrameTestColor", Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_FrameTestValue")), 0.25f);
    EXPECT_EQ(Shader::GetGlobalColor("_FrameTestColor"), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(Shader::PropertyToID("_FrameTestValue"), Shader::PropertyToID("_FrameTestValue"));
    Material m(Shader::Find("Zorbin/Unlit"));
    // Find looks only at the material's own values, so a global of the same name does not show up
    // until the material sets one. Setting it then leaves the global at 0.25.
    EXPECT_EQ(m.Find(Shader::PropertyToID("_FrameTestValue")), nullptr);
    m.SetFloat("_FrameTestValue", 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_FrameTestValue"), 2.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FrameTestValue"), 0.25f);
}

TEST(Frame, UnknownShaderIsNullWithAWarning) {
    LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such"), nullptr);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Shader not found: No/Such"});
}

}  // namespace
}  // namespace zorbin
