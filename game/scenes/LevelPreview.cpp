/*
 * Builds a still picture of a level from its LevelFile: objects with meshes and materials, without
 * the colliders, managers and pickup components that play needs. Build takes the platforms first,
 * because the horizontal range it gathers from them sizes the scenery, then adds props, scenery,
 * the zorbin and the camera. It ends with RigCamera and AddGlobalEffects, which can also be called
 * alone for objects made elsewhere.
 */
#include "game/scenes/LevelPreview.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/art/PlatformArt.h"
#include "game/art/PropArt.h"
#include "game/art/ZorbinArt.h"
#include "game/effects/GlobalEffects.h"
#include "game/data/LocalSettings.h"
#include "game/effects/MainEffect.h"
#include "game/effects/ShadowProjector.h"
#include "game/gameplay/GameLayers.h"
#include "game/scenes/EnvironmentArt.h"
#include "game/scenes/PlayerPrefab.h"

namespace zorbin {

namespace {

GameObject& Prop(const char* name, glm::vec3 pos, std::shared_ptr<Mesh> mesh) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(pos);
    PropArt::Attach(go, std::move(mesh));
    return go;
}

// The match is exact and case-sensitive; an empty or unknown name falls back to the neutral
// colour, so the flag still draws.
Color FlagColor(const std::string& color) {
    if (color == "Red") return ColorPalette::Current().red;
    if (color == "Blue") return ColorPalette::Current().blue;
    return ArtPalette::kNeutral;
}

}  // namespace

void LevelPreview::RigCamera(GameObject& camera) {
    auto& effect = camera.AddComponent<MainEffect>();
    effect._mainEffectMaterial = ArtMaterials::MainEffect();
    // Focus on the play plane, which lies the follow camera's distance away, and keep a band
    // deep enough for the platforms' own depth and the camera's tilt: everything the zorbin can
    // reach stays sharp, only the far scenery softens. The lowest quality draws no blur at all.
    effect._focusOffset = kPlayPlaneDistance;
    // At quality 0 or below the half-depth is 10000 units, far past the far plane of 400 that
    // Build sets, so nothing leaves the sharp band. Otherwise 3 units either side of 11 stay
    // sharp, that is 8 to 14 from the camera.
    effect._focusDepth = LocalSettings::GraphicsQuality() <= 0 ? kNoBlurDepth : kPlayBandDepth;
    effect._focusFalloff = 0.3f;
}

// A null player still gets the GlobalEffects object, just no shadow.
void LevelPreview::AddGlobalEffects(GameObject* player) {
    GameObject::Create("GlobalEffects").AddComponent<GlobalEffects>();
    if (!player) return;
    GameObject& shadow = GameObject::Create("BlobShadow");
    shadow.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // looks straight down
    auto& projector = shadow.AddComponent<Projector>();
    projector.SetOrthographic(true);
    projector.SetOrthographicSize(0.34f);
    projector.SetNearClipPlane(0.05f);
    projector.SetMaterial(ArtMaterials::BlobShadow());
    // Only the platforms take the shadow.
    projector.SetIgnoreLayers(~GameLayers::Mask(GameLayers::kGround));
    auto& follow = GameObject::Create("ShadowProjector").AddComponent<ShadowProjector>();
    follow._playerTransform = &player->GetTransform();
    follow._shadowProjector = Handle<Projector>(&projector);
    // This mask names the ground layer directly, while SetIgnoreLayers above wants the layers to
    // skip and so takes the inverse.
    follow._platformsLayerMask = GameLayers::Mask(GameLayers::kGround);
}

LevelPreview::Result LevelPreview::Build(const LevelFile& level) {
    Result out;
    // A fixed seed and a generator of its own: the same file gives the same picture each time, and
    // the level's shared generator is left alone.
    Random rnd(1);
    // Starting from the start and the finish gives the scenery a range even when the level has no
    // platforms.
    float xMin = level.playerStart.x, xMax = level.finish.pos.x;
    for (const auto& p : level.platforms) {
        GameObject& go = GameObject::Create("Platform");
        go.SetLayer(GameLayers::kGround);
        std::string tag = p.tag;
        if (tag == "Random") tag = rnd.Value() < 0.5f ? "RedGround" : "BlueGround";
        // The lock's look wins over a drawn colour. The draw has already been made by then, so
        // locking a random platform does not shift the colours of those after it.
        if (p.lock && !level.unlockAllPlatforms) tag = p.lock->lockedTag;
        go.SetTag(tag);
        go.GetTransform().SetPosition({p.pos.x, p.pos.y, 0.0f});
        go.GetTransform().SetEulerAngles({0.0f, 0.0f, p.angle});
        PlatformShape shape;
        shape.polygon = p.shape == LevelFile::Platform::Shape::Polygon;
        shape.size = p.size;
        shape.points = p.points;
        PlatformArt::Decorate(go, shape);
        // The full width is added on both sides, not half, which leaves a margin: a platform at x
        // 10 and 4 wide counts as 6 to 14.
        xMin = std::min(xMin, p.pos.x - p.size.x);
        xMax = std::max(xMax, p.pos.x + p.size.x);
    }
    for (const auto& c : level.coins) Prop("Coin", {c.x, c.y, 0}, PropArt::Coin());
    for (const auto& c : level.crystals) Prop("Crystal", {c.x, c.y, 0}, PropArt::Crystal());
    for (const auto& s : level.speedUpPickups)
        Prop(s.type == "Skate" ? "Skate" : "Bolt", {s.pos.x, s.pos.y, 0},
             s.type == "Skate" ? PropArt::Skate() : PropArt::Bolt());
    // The file gives the centre of the trigger, but the mesh stands on its lower edge: centre y 5
    // and height 4 put the foot at y 3.
    for (const auto& c : level.checkpoints)
        Prop("Checkpoint", {c.pos.x, c.pos.y - c.size.y * 0.5f, 0}, PropArt::Checkpoint(FlagColor(c.color), 2.2f));
    {
        const float baseY = level.finish.pos.y - level.finish.size.y * 0.5f;
        // Tall triggers do not get tall posts: one 10 high and centred at y 5 has its foot at y 0
        // and posts built for height 4.
        const float h = std::min(level.finish.size.y, 4.0f);
        Prop("LevelFinish", {level.finish.pos.x, baseY, 0}, PropArt::FinishPosts(h));
        GameObject& banner = GameObject::Create("FinishBanner");
        banner.GetTransform().SetPosition({level.finish.pos.x, baseY, 0});
        PropArt::Attach(banner, PropArt::FinishBanner(h));
        // The banner is an object of its own because its material differs from the posts'. Attach
        // must come first, since the renderer is fetched here.
        banner.GetComponent<MeshRenderer>()->SetSharedMaterial(ArtMaterials::FinishBanner());
    }

    // Any name but "Jungle" means Ocean, the same rule as in LevelSceneBuilder::Build, so preview
    // and game agree.
    const auto env = level.environment == "Jungle" ? EnvironmentManager::EnvironmentTypeEnum::Jungle
                                                   : EnvironmentManager::EnvironmentTypeEnum::Ocean;
    EnvironmentArt::Build(env, xMin, xMax);

    GameObject& zorbin = GameObject::Create("Zorbin");
    zorbin.SetLayer(GameLayers::kPlayer);
    zorbin.GetTransform().SetPosition({level.playerStart.x, level.playerStart.y, 0});
    ZorbinParts parts = ZorbinArt::Build(zorbin, PlayerPrefab::kRadius);
    ZorbinArt::SetBodyColor(*parts.bodyRenderer,
                            level.playerStartColor == "Red" ? ZorbinColor::Red : ZorbinColor::Blue);
    out.zorbin = &zorbin;

    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    // The z of -11 matches kPlayPlaneDistance with the level lying at z 0; change one and the
    // focus band must follow. A start at (2, 1) puts the camera at (5, 2.8, -11).
    camGo.GetTransform().SetPosition({level.playerStart.x + 3.0f, level.playerStart.y + 1.8f, -11.0f});
    camGo.GetTransform().SetEulerAngles({6.0f, 0.0f, 0.0f});
    auto& cam = camGo.AddComponent<Camera>();
    cam.SetFieldOfView(42.0f);
    cam.SetNearClipPlane(0.3f);
    cam.SetFarClipPlane(400.0f);
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(env == EnvironmentManager::EnvironmentTypeEnum::Jungle ? ArtPalette::kJungleFog
                                                                                   : ArtPalette::kOceanFog);
    RigCamera(camGo);
    out.camera = &cam;
    AddGlobalEffects(&zorbin);
    return out;
}

}  // namespace zorbin
