/*
 * Checks the effects that shape the whole picture or follow the scene: the water mirror, fog and
 * random shader globals, the half-size world pass, the colour and sky pickers, render texture
 * clearing, the projected shadow and the air-jump puff. Tests build a few objects, step a headless
 * backend, and read the outcome from component fields, materials or shader globals. Where draw
 * order or targets matter, a recording scope is opened before the backend and its list of calls is
 * searched afterwards. Screen size, graphics quality and shader globals are reached through static
 * calls, so a test sets the ones it depends on itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/data/LocalSettings.h"
#include "game/effects/CustomFog.h"
#include "game/effects/GlobalEffects.h"
#include "game/effects/JumpingEffect.h"
#include "game/effects/MainEffect.h"
#include "game/effects/ReflectionColorPicker.h"
#include "game/effects/ReflectionPlane.h"
#include "game/effects/RenderTextureCamera.h"
#include "game/effects/ShadowProjector.h"
#include "game/effects/SkyPicker.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/scenes/EnvironmentArt.h"
#include "tests/engine/render/RecordingDevice.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Settings go to a store of this test's own.
struct Settings {
    // The process id in the path keeps test processes that run at the same time from sharing one
    // store.
    Settings() {
        PreferenceStore::ResetShared(std::filesystem::temp_directory_path() /
                                     ("zorbin-effects-test-" + std::to_string(::getpid())));
    }
    // Moves the shared store to another path, so whatever runs next does not read or write this
    // test's settings.
    ~Settings() { PreferenceStore::ResetShared(std::filesystem::temp_directory_path() / "zorbin-effects-test-void"); }
};

Camera& MakeCamera(const glm::vec3& pos = {0, 2, -10}) {
    GameObject& go = GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.GetTransform().SetPosition(pos);
    return go.AddComponent<Camera>();
}

// The two raw pointers refer to objects owned by the scene and are valid only while it lives. The
// material is shared, so a test can still inspect it after the plane has let go of its texture.
struct Water {
    GameObject* go;
    ReflectionPlane* plane;
    std::shared_ptr<Material> material;
};

Water MakeWater() {
    Water w;
    w.material = ArtMaterials::Water();
    GameObject& go = GameObject::Create("Water");
    // The mirror camera leaves this layer out of its mask; otherwise the water would be drawn into
    // its own reflection.
    go.SetLayer(ReflectionPlane::kWaterLayer);
    go.GetTransform().SetEulerAngles({90, 0, 0});
    go.AddComponent<MeshFilter>().SetSharedMesh(EnvironmentArt::WaterMesh(100, -10, 50));
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(w.material);
    w.plane = &go.AddComponent<ReflectionPlane>();
    w.plane->_renderer = &r;
    w.go = &go;
    return w;
}

TEST(ReflectionPlane, TextureSizeTable) {
    struct Case {
        int width, quality, size;
    };
    // At quality 2 the size is the largest power of two strictly below the width: 257 gives 256,
    // but 256 itself gives 128. Qualities 1 and 0 halve it, so 2049 gives 2048 and then 1024.
    for (const Case c : {Case{1080, 2, 1024}, Case{1080, 1, 512}, Case{200, 2, 128}, Case{200, 1, 64},
                         Case{256, 2, 128}, Case{257, 2, 256}, Case{1280, 2, 1024}, Case{2048, 2, 1024},
                         Case{2049, 2, 2048}, Case{2049, 0, 1024}})
        EXPECT_EQ(ReflectionPlane::TextureSize(c.width, c.quality), c.size) << c.width << " at quality " << c.quality;
}

TEST(ReflectionPlane, ReflectionMatrixMirrorsAboutThePlane) {
    // The plane y = 1 (normal up, d = -1).
    const glm::mat4 r = ReflectionPlane::ReflectionMatrix({0, 1, 0, -1});
    const glm::vec4 p = r * glm::vec4(3, 4, 5, 1);
    EXPECT_NEAR(p.x, 3, 1e-5f);
    EXPECT_NEAR(p.y, -2, 1e-5f);
    EXPECT_NEAR(p.z, 5, 1e-5f);
}

TEST(ReflectionPlane, MirrorCameraAndTextureFollowTheViewerAndTheSettings) {
    Settings settings;
    test::RecordingScope rec;
    HeadlessBackend backend;
    // A width of 1080 at quality 2 leads to the 1024 texture expected below.
    Screen::SetSize(1080, 720);
    LocalSettings::SetGraphicsQuality(2);
    Water water = MakeWater();
    // Gives the mirror something to draw besides the water, which it skips.
    GameObject& box = GameObject::Create("Box");
    box.GetTransform().SetPosition({0, 1, 0});
    box.AddComponent<MeshFilter>().SetSharedMesh(EnvironmentArt::SkyMesh());
    box.AddComponent<MeshRenderer>().SetSharedMaterial(ArtMaterials::Props());
    Camera& viewer = MakeCamera();
    viewer.SetFieldOfView(37);
    // Two frames, so that a second mirror camera or texture would show up if they were made anew
    // each time.
    backend.RunFrames(2, kDt);

    ReflectionPlane& plane = *water.plane;
    ASSERT_TRUE(plane._reflectionTexture);
    EXPECT_EQ(plane._reflectionTexture->Width(), 1024);
    EXPECT_EQ(plane._reflectionTexture->Height(), 1024);
    EXPECT_EQ(plane._reflectionTexture->Name(), "__WaterReflection" + std::to_string(plane.Sequence()));
    EXPECT_TRUE(plane._reflectionTexture->IsPowerOfTwo());
    EXPECT_EQ(water.material->GetRenderTexture("_MainTex"), plane._reflectionTexture);

    ASSERT_EQ(plane._reflectionCameras.size(), 1u);  // made once, kept
    Camera* mirror = plane.MirrorCameraFor(viewer);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetGameObject().Name(), "Reflection Camera id" + std::to_string(plane.Sequence()) + " for " +
                                                  std::to_string(viewer.Sequence()));
    // The mirror is disabled because the plane renders it itself; enabled, it would also be drawn
    // as an ordinary camera of the frame.
    EXPECT_FALSE(mirror->Enabled());
    // Bit 4 is the water layer.
    EXPECT_EQ(mirror->CullingMask() & (1u << 4), 0u);
    EXPECT_FLOAT_EQ(mirror->Depth(), -100.0f);
    // The lens is copied from the viewer; with a different field of view the reflection would not
    // line up with the scene.
    EXPECT_FLOAT_EQ(mirror->FieldOfView(), 37.0f);
    // Back at the viewer's place after rendering.
    EXPECT_EQ(mirror->GetTransform().Position(), viewer.GetTransform().Position());

    // The mirror drew into the reflection texture with the culling turned around, before the
    // viewer drew anything.
    bool mirrored = false, viewerAfter = false;
    for (const auto& c : rec.device->calls) {
        if (c.kind == "draw" && c.target == plane._reflectionTexture.get()) {
            // A reflection reverses the winding of every triangle, so without inverted culling the
            // mirror would show back faces and drop the front ones.
            EXPECT_TRUE(c.invertCulling);
            mirrored = true;
        }
        // Counts a draw to another target only once a mirror draw has been seen, so the flag also
        // proves the order.
        if (c.kind == "draw" && c.target != plane._reflectionTexture.get() && mirrored) viewerAfter = true;
    }
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(viewerAfter);
    // The culling switch is global. Left on, it would turn the viewer's own drawing inside out.
    EXPECT_FALSE(Graphics::InvertCulling());

    // Battery saver halves the texture, which is made anew.
    LocalSettings::SetGraphicsQuality(1);
    // The setting is picked up on the next step. For the same width the size goes from 1024 to
    // 512, and the material must then point at the new texture, not the old one.
    backend.Step(kDt);
    EXPECT_EQ(plane._reflectionTexture->Width(), 512);
    EXPECT_EQ(water.material->GetRenderTexture("_MainTex"), plane._reflectionTexture);
    // Puts the static screen size back for the tests that follow.
    Screen::SetSize(1280, 720);
}

TEST(ReflectionPlane, DisablingClearsTextureAndMirrors) {
    Settings settings;
    HeadlessBackend backend;
    Water water = MakeWater();
    MakeCamera();
    backend.Step(kDt);
    ASSERT_EQ(water.plane->_reflectionCameras.size(), 1u);
    // A handle can report that its object is gone, where a raw pointer would dangle. It is taken
    // before disabling, as that empties the camera list.
    Handle<GameObject> mirrorGo(&water.plane->_reflectionCameras[0].second->GetGameObject());
    water.plane->SetEnabled(false);
    EXPECT_FALSE(water.plane->_reflectionTexture);
    EXPECT_FALSE(water.material->GetRenderTexture("_MainTex"));
    EXPECT_TRUE(water.plane->_reflectionCameras.empty());
    // The mirror's object is checked only after a further step, which gives its destruction time
    // to take effect. The same step would rebuild the texture if the disabled plane still did any
    // work.
    backend.Step(kDt);
    EXPECT_FALSE(mirrorGo.IsAlive());
    // Nothing is rebuilt while it is off.
    EXPECT_FALSE(water.plane->_reflectionTexture);
}

TEST(ReflectionPlane, DoesNothingWithoutAWaterMaterial) {
    Settings settings;
    HeadlessBackend backend;
    Water water = MakeWater();
    // The renderer stays but has no material, so there is nowhere to put a reflection. The plane
    // must then make neither texture nor camera.
    water.go->GetComponent<MeshRenderer>()->SetSharedMaterial(nullptr);
    MakeCamera();
    backend.Step(kDt);
    EXPECT_FALSE(water.plane->_reflectionTexture);
    EXPECT_TRUE(water.plane->_reflectionCameras.empty());
}

TEST(ScreenEffects, FogAndRandomGlobalsAreWrittenEveryFrame) {
    HeadlessBackend backend;
    auto& fog = GameObject::Create("Fog").AddComponent<CustomFog>();
    fog._fogColor = Color(0.5f, 0.25f, 0.125f, 0.5f);
    fog._fogExposure = 2.0f;
    fog._fogStart = 3.0f;
    fog._fogEnd = 42.0f;
    GameObject::Create("GlobalEffects").AddComponent<GlobalEffects>();
    backend.Step(kDt);
    // The exposure multiplies all four channels, alpha included: (0.5, 0.25, 0.125, 0.5) * 2 = (1,
    // 0.5, 0.25, 1).
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogStart"), 3.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogEnd"), 42.0f);
    const glm::vec4 first = Shader::GetGlobalVector("_Random01");
    backend.Step(kDt);
    const glm::vec4 second = Shader::GetGlobalVector("_Random01");
    // Two frames in a row must give different values, which shows that the vector is drawn again
    // each step.
    EXPECT_NE(first, second);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(second[i], 0.0f);
        EXPECT_LE(second[i], 1.0f);
    }
    // A change made after the first frames must still reach the shader, so writing the globals
    // once at start would fail here.
    fog._fogStart = 7.0f;
    backend.Step(kDt);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogStart"), 7.0f);
}

TEST(ScreenEffects, GlobalEffectsOffersTheSharedCircleEmitter) {
    HeadlessBackend backend;
    GameObject::Create("GlobalEffects").AddComponent<GlobalEffects>();
    backend.Step(kDt);
    ASSERT_NE(GlobalEffects::Instance(), nullptr);
    // No emitter was assigned in this test, so the component has to provide one itself.
    EXPECT_NE(GlobalEffects::Instance()->CirclePS(), nullptr);
}

TEST(ScreenEffects, MainEffectDrawsTheWorldAtHalfSizeThroughItsPass) {
    test::RecordingScope rec;
    HeadlessBackend backend;
    Screen::SetSize(1280, 720);
    Camera& cam = MakeCamera();
    auto& effect = cam.GetGameObject().AddComponent<MainEffect>();
    effect._mainEffectMaterial = ArtMaterials::MainEffect();
    // The texture exists as soon as the component is added, before any frame has run. Its size is
    // the screen divided by the reduction: 1280 / 2 = 640 and 720 / 2 = 360.
    ASSERT_TRUE(effect.MainRenderTexture());
    EXPECT_EQ(effect._resolutionReduction, 2);
    EXPECT_EQ(effect.MainRenderTexture()->Width(), 640);
    EXPECT_EQ(effect.MainRenderTexture()->Height(), 360);
    EXPECT_EQ(effect.MainRenderTexture()->DepthBits(), 16);
    EXPECT_EQ(cam.TargetTexture(), effect.MainRenderTexture());
    backend.Step(kDt);

    // The pass into the half-size texture, then the half-size texture onto the screen.
    std::vector<test::RecordingDevice::Call> blits;
    for (const auto& c : rec.device->calls)
        if (c.kind == "blit") blits.push_back(c);
    // The first blit runs the effect's material over the full picture, bound as _ScreenTex, into
    // the half-size texture. The second copies that to the screen, which is the null target.
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].material, effect._mainEffectMaterial.get());
    EXPECT_EQ(blits[0].target, effect.MainRenderTexture().get());
    EXPECT_EQ(effect._mainEffectMaterial->GetRenderTexture("_ScreenTex").get(), blits[0].source);
    EXPECT_EQ(blits[1].source, effect.MainRenderTexture().get());
    EXPECT_EQ(blits[1].target, nullptr);
    EXPECT_EQ(cam.TargetTexture(), nullptr);  // cleared after rendering

    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FocusOffset"), 10.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FocusDepth"), 1.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FocusFalloff"), 0.3f);
    effect.SetBlurAll(true);
    backend.Step(kDt);
    // Blurring everything moves the focus depth to 0. Turning it off has to bring back the earlier
    // value of 1, so the normal value must not be lost meanwhile.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FocusDepth"), 0.0f);
    effect.SetBlurAll(false);
    backend.Step(kDt);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FocusDepth"), 1.0f);
}

TEST(ScreenEffects, PickersFollowTheEnvironment) {
    using Env = EnvironmentManager::EnvironmentTypeEnum;
    struct Case {
        bool hasManager;
        Env env;
        Color water;
        bool jungleSky;
    };
    const Color def(0.9f, 0.9f, 0.9f), ocean(0, 0, 1), jungle(0, 1, 0);
    // Without an environment manager the water takes its default colour and the sky falls back to
    // the ocean one, so a scene lacking the manager still gets a valid picture.
    for (const Case c : {Case{false, Env::Ocean, def, false}, Case{true, Env::Ocean, ocean, false},
                         Case{true, Env::Jungle, jungle, true}}) {
        HeadlessBackend backend;
        if (c.hasManager) GameObject::Create("Environment").AddComponent<EnvironmentManager>()._environmentType = c.env;
        // New materials for each case, so a colour or texture set by the case before cannot make a
        // check pass.
        auto waterMaterial = std::make_shared<Material>(Shader::Find("Zorbin/Unlit"));
        auto& tint = GameObject::Create("Water").AddComponent<ReflectionColorPicker>();
        tint._defaultWaterColor = def;
        tint._oceanWaterColor = ocean;
        tint._jungleWaterColor = jungle;
        tint._waterMaterial = waterMaterial;
        GameObject& sky = GameObject::Create("Sky");
        auto& skyRenderer = sky.AddComponent<MeshRenderer>();
        skyRenderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Zorbin/Unlit")));
        sky.AddComponent<SkyPicker>()._meshRenderer = &skyRenderer;
        backend.Step(kDt);
        EXPECT_EQ(waterMaterial->GetColor("_TintColor"), c.water);
        EXPECT_EQ(skyRenderer.SharedMaterial()->GetTexture(ArtMaterials::kBackdropTex),
                  c.jungleSky ? ArtTextures::JungleSky() : ArtTextures::OceanSky());
    }
}

TEST(ScreenEffects, RenderTextureCameraClearsByTheFlagsNumbers) {
    struct Case {
        CameraClearFlags flags;
        int clears;
        bool color, depth;
    };
    // The result does not follow the flag names: Skybox clears colour but not depth, and Depth
    // clears colour as well as depth. Only Nothing skips the clear.
    for (const Case c : {Case{CameraClearFlags::Skybox, 1, true, false}, Case{CameraClearFlags::SolidColor, 1, true, true},
                         Case{CameraClearFlags::Depth, 1, true, true}, Case{CameraClearFlags::Nothing, 0, false, false}}) {
        test::RecordingScope rec;
        HeadlessBackend backend;
        Camera& cam = MakeCamera();
        cam.SetClearFlags(CameraClearFlags::Nothing);  // the camera itself clears nothing
        auto target = std::make_shared<RenderTexture>(32, 32, 16);
        cam.SetTargetTexture(target);
        auto& rtc = cam.GetGameObject().AddComponent<RenderTextureCamera>();
        rtc._myTargetTexture = target;
        cam.SetClearFlags(c.flags);
        backend.Step(kDt);
        EXPECT_EQ(rtc.TheCamera(), &cam);
        int clearsOfTarget = 0;
        // Clears of other targets are passed over, so the count covers this texture alone.
        for (const auto& call : rec.device->calls)
            if (call.kind == "clear" && call.target == target.get()) {
                ++clearsOfTarget;
                EXPECT_EQ(call.clearColor, c.color);
                EXPECT_EQ(call.clearDepth, c.depth);
            }
        // Its own clear of the target (the camera's own clear goes to the image it draws).
        EXPECT_EQ(clearsOfTarget, c.clears) << static_cast<int>(c.flags);
    }
}

TEST(ScreenEffects, ShadowReachesThePlatformBelowOrTheGround) {
    struct Case {
        bool platform;
        float platformTop;
        float zorbinY;
        float far;
    };
    // The far plane is the distance from the zorbin down to the surface plus 0.62. A platform top
    // at 1.5 under a zorbin at 3 gives 1.5 + 0.62 = 2.12. Without a platform the ground at y = 0
    // counts, giving 3.62. A platform top at -3 lies below that ground, so the ground wins there
    // too.
    for (const Case c : {Case{true, 1.5f, 3.0f, 1.5f + 0.62f}, Case{false, 0.0f, 3.0f, 3.0f + 0.62f},
                         Case{true, -3.0f, 3.0f, 3.0f + 0.62f}}) {
        HeadlessBackend backend;
        if (c.platform) {
            GameObject& p = GameObject::Create("Platform");
            p.SetLayer(9);
            // The box is 1 high and centred on its object, so the centre sits 0.5 below the wanted
            // top.
            p.GetTransform().SetPosition({0, c.platformTop - 0.5f, 0});
            p.AddComponent<BoxCollider2D>().SetSize({4, 1});
        }
        GameObject& zorbin = GameObject::Create("Zorbin");
        zorbin.GetTransform().SetPosition({0.5f, c.zorbinY, 0});
        auto& projector = GameObject::Create("Shadow").AddComponent<Projector>();
        auto& shadow = GameObject::Create("ShadowProjector").AddComponent<ShadowProjector>();
        shadow._playerTransform = &zorbin.GetTransform();
        shadow._shadowProjector = &projector;
        // Must hold the bit of the platform's layer, 9, or the platform would not be found and the
        // ground distance used.
        shadow._platformsLayerMask = 1u << 9;
        backend.Step(kDt);
        EXPECT_NEAR(projector.FarClipPlane(), c.far, 1e-4f);
        EXPECT_NEAR(projector.GetTransform().Position().y, c.zorbinY + ShadowProjector::kOffset, 1e-5f);
        EXPECT_NEAR(projector.GetTransform().Position().x, 0.5f, 1e-5f);
    }
}

TEST(JumpingEffect, AirJumpPuffsIntoTheSecondEmitterWhereTheZorbinIs) {
    // Runs a real level with a player and physics, since the choice of emitter depends on the jump
    // count and on being off the ground.
    test::LevelRun run(test::Level(test::Box(50, 0.25f, 100, 0.5f, "NeutralGround")));
    ASSERT_NE(run.player, nullptr);
    auto* jump = run.player->GetComponent<PlayerJump>();
    auto* ground = run.player->GetComponent<GroundedCheck>();
    // Paused, so the puffs stay where they were emitted.
    const auto emitter = [](const char* name) -> ParticleSystem& {
        auto& ps = GameObject::Create(name).AddComponent<ParticleSystem>();
        ps.Settings().playOnAwake = false;
        ps.Settings().simulationSpace = ParticleSimulationSpace::World;
        ps.Pause();
        return ps;
    };
    ParticleSystem& jump0 = emitter("Jump0");
    ParticleSystem& jump1 = emitter("Jump1");
    auto& effect = GameObject::Create("JumpingEffect").AddComponent<JumpingEffect>();
    effect._jump0PS = &jump0;
    effect._jump1PS = &jump1;
    effect._playerJump = jump;
    effect._playerTransform = &run.player->GetTransform();
    effect._jump0ParticleSize = 0.35f;
    effect._jump1ParticleSize = 0.5f;
    // The player has to be standing first; a jump made before landing would not count as the
    // ground jump.
    ASSERT_TRUE(run.RunUntil([&] { return ground->IsGrounded(); }, 200));
    run.Run(5);

    // Press and release are scheduled by frame number, four frames apart, and take effect as the
    // run reaches them.
    run.JumpDown(run.Frame());
    run.JumpUp(run.Frame() + 4);
    ASSERT_TRUE(run.RunUntil([&] { return jump0.ParticleCount() == 1; }, 10));
    EXPECT_EQ(jump1.ParticleCount(), 0);
    // Long enough for the release to have passed, so the next press is a new one, and for the
    // player to be clear of the ground.
    run.Run(8);
    ASSERT_FALSE(ground->IsGrounded());

    // The jump is raised before the step moves the body: the puff is where the zorbin was then.
    run.JumpDown(run.Frame());
    glm::vec2 at{0.0f};
    for (int i = 0; i < 10 && jump1.ParticleCount() == 0; ++i) {
        // Stored before each step, so when the loop ends it holds the position from just before
        // the step that raised the jump. Reading it afterwards would be one step of movement off.
        at = run.Pos();
        run.Run(1);
    }
    ASSERT_EQ(jump1.ParticleCount(), 1);
    // The first emitter still has its single puff: the air jump went to the second one only.
    EXPECT_EQ(jump0.ParticleCount(), 1);
    EXPECT_EQ(jump->NumberOfJumpsSinceGrounded(), 2);
    const auto& p = jump1.Particles()[0];
    EXPECT_NEAR(p.position.x, at.x, 1e-4f);
    EXPECT_NEAR(p.position.y, at.y, 1e-4f);
    // Each emitter gets its own configured size, 0.5 for the air jump and 0.35 for the ground
    // jump, so swapped fields would be noticed.
    EXPECT_FLOAT_EQ(p.startSize, 0.5f);
    EXPECT_FLOAT_EQ(jump0.Particles()[0].startSize, 0.35f);
}

}  // namespace
}  // namespace zorbin
