#include "game/scenes/LevelArt.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/art/PlatformArt.h"
#include "game/art/PlatformVisual.h"
#include "game/art/PropArt.h"
#include "game/art/ZorbinArt.h"
#include "game/core/GameScenesManager.h"
#include "game/effects/CharacterRig.h"
#include "game/effects/GlobalEffects.h"
#include "game/effects/MainEffect.h"
#include "game/effects/PlayerTrail.h"
#include "game/effects/VexaTrail.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/PlayerColor.h"
#include "game/scenes/EnvironmentArt.h"
#include "game/scenes/LevelPreview.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/scenes/PlayerPrefab.h"
#include "game/ui/menus/MenuCameraFit.h"

namespace zorbin {

namespace {

GameObject& Visual(GameObject& parent, const char* name, const glm::vec3& localPos) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetLocalPosition(localPos);
    go.SetLayer(GameLayers::kScenery);
    return go;
}

Color FlagColor(const std::string& color) {
    if (color == "Red") return ColorPalette::Current().red;
    if (color == "Blue") return ColorPalette::Current().blue;
    return ArtPalette::kNeutral;
}

// A pale ribbon that fades out along its length; restarted on every teleport.
void AttachTrail(GameObject& player) {
    GameObject& go = GameObject::Create("Trail");
    go.GetTransform().SetParent(&player.GetTransform(), false);
    go.SetLayer(player.Layer());
    auto& trail = go.AddComponent<VexaTrail>();
    trail._gradient = Gradient({{Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f}, {Color(0.75f, 0.85f, 1.0f, 1.0f), 1.0f}},
                               {{0.7f, 0.0f}, {0.0f, 1.0f}});
    trail._material = ArtMaterials::Glass();
    auto& reset = go.AddComponent<PlayerTrail>();
    reset._trail = &trail;
    reset._playerController = player.GetComponent<PlayerController>();
}

constexpr float kLevelVerticalFOV = 42.0f;
// The width of a screen of this shape is kept on narrower ones.
constexpr float kUprightKeptAspect = 1.0f;

// The shared game scene as built by the game has no drawing parts of its own: give it the
// camera, the figure and the effects, leaving alone whatever is already there.
void DressMainScene(Scene& scene) {
    if (scene.Name() != GameScenesManager::kMainGameSceneName) return;
    // The game's scene names its player and camera; only a scene built otherwise is searched
    // (a walk through every object of a long level, at every reload).
    const MainGameParts* parts = MainGameParts::Instance();
    PlayerController* controller = parts ? parts->_playerController.Get() : nullptr;
    Screenshake* shake = parts ? parts->_mainCameraScreenshake.Get() : nullptr;
    GameObject* player = controller && controller->GetGameObject().CompareTag("Player") ? &controller->GetGameObject()
                                                                                         : GameObject::FindWithTag("Player");
    GameObject* cam = shake && shake->GetGameObject().CompareTag("MainCamera") ? &shake->GetGameObject()
                                                                                : GameObject::FindWithTag("MainCamera");
    if (cam && !cam->GetComponent<Camera>()) {
        auto& c = cam->AddComponent<Camera>();
        c.SetFieldOfView(kLevelVerticalFOV);
        c.SetNearClipPlane(0.3f);
        c.SetFarClipPlane(400.0f);
        c.SetClearFlags(CameraClearFlags::SolidColor);
        c.SetBackgroundColor(ArtPalette::kOceanFog);
        LevelPreview::RigCamera(*cam);
        // Upright, the landscape angle would show only a few metres of the road ahead.
        auto& fit = cam->AddComponent<MenuCameraFit>();
        fit._verticalFOV = kLevelVerticalFOV;
        fit._referenceAspect = kUprightKeptAspect;
    }
    if (player) {
        Transform* character = player->GetTransform().Find("Character");
        GameObject& holder = character ? character->GetGameObject() : *player;
        if (!holder.GetComponentInChildren<MeshRenderer>(true)) CharacterRig::Build(holder, *player, PlayerPrefab::kRadius);
        if (!player->GetComponentInChildren<VexaTrail>(true)) AttachTrail(*player);
    }
    if (!GlobalEffects::Instance()) LevelPreview::AddGlobalEffects(player);
}

}  // namespace

// Dresses the shared game scene of its runtime whenever that scene is loaded.
struct LevelArtDresser {
    LevelArtDresser()
        : dressing(Runtime::Current().SceneLoadedEvent.Add([](Scene& scene, LoadSceneMode) { DressMainScene(scene); })) {}
    Subscription dressing;
};

void LevelArt::Install() {
    auto& d = LevelSceneBuilder::Decorate();
    d.platform = [](GameObject& go, const LevelFile::Platform& p) {
        PlatformShape shape;
        shape.polygon = p.shape == LevelFile::Platform::Shape::Polygon;
        shape.size = p.size;
        shape.points = p.points;
        PlatformArt::Decorate(go, shape);
    };
    d.platformLook = [](GameObject& go, const std::string& look) { PlatformArt::SetLook(go, look); };
    d.coin = [](GameObject& model) { PropArt::Attach(model, PropArt::Coin()); };
    d.crystal = [](GameObject& model) { PropArt::Attach(model, PropArt::Crystal()); };
    d.speedUp = [](GameObject& model, const LevelFile::SpeedUp& s) {
        PropArt::Attach(model, s.type == "Skate" ? PropArt::Skate() : PropArt::Bolt());
    };
    d.checkpoint = [](GameObject& go, const LevelFile::Checkpoint& c) {
        PropArt::Attach(Visual(go, "Flag", {0, -c.size.y * 0.5f, 0}), PropArt::Checkpoint(FlagColor(c.color), 2.2f));
    };
    d.finish = [](GameObject& go, const LevelFile::Box& box) {
        const float h = std::min(box.size.y, 4.0f);
        PropArt::Attach(Visual(go, "Posts", {0, -box.size.y * 0.5f, 0}), PropArt::FinishPosts(h));
        GameObject& banner = Visual(go, "Banner", {0, -box.size.y * 0.5f, 0});
        PropArt::Attach(banner, PropArt::FinishBanner(h));
        banner.GetComponent<MeshRenderer>()->SetSharedMaterial(ArtMaterials::FinishBanner());
    };
    d.switchGate = [](GameObject& go, const LevelFile::Box& box) {
        GameObject& gate = Visual(go, "Gate", {0, 0, 0});
        PropArt::Attach(gate, PropArt::SwitchGate(box.size));
        gate.GetComponent<MeshRenderer>()->SetSharedMaterial(ArtMaterials::Glass());
    };
    d.area = [](GameObject& go, const LevelFile::Area& a) {
        GameObject& panel = Visual(go, "AreaLook", {0, 0, 0});
        PropArt::Attach(panel, PropArt::Area(a.size, a.typeMask, a.force));
        panel.GetComponent<MeshRenderer>()->SetSharedMaterial(ArtMaterials::Glass());
    };
    d.ghost = [](GameObject& go) {
        // One pale see-through look for the whole figure: it must never read as a second player.
        GameObject& holder = Visual(go, "GhostLook", {0, -PlayerPrefab::kRadius, 0.4f});
        const ZorbinParts parts = ZorbinArt::Build(holder, PlayerPrefab::kRadius);
        auto look = ArtMaterials::SeeThrough()->Clone();
        look->SetColor(Color(0.85f, 0.92f, 1.0f, 0.45f));
        for (GameObject* part : {parts.body, parts.eyes, parts.leftFoot, parts.rightFoot})
            if (auto* r = part ? part->GetComponent<MeshRenderer>() : nullptr) r->SetSharedMaterial(look);
    };
    d.scenery = [](Scene&, const LevelFile& level) {
        float xMin = level.playerStart.x, xMax = level.finish.pos.x;
        for (const auto& p : level.platforms) {
            xMin = std::min(xMin, p.pos.x - p.size.x);
            xMax = std::max(xMax, p.pos.x + p.size.x);
        }
        EnvironmentArt::Build(level.environment == "Jungle" ? EnvironmentManager::EnvironmentTypeEnum::Jungle
                                                            : EnvironmentManager::EnvironmentTypeEnum::Ocean,
                              xMin, xMax);
    };

    // The shared game scene is dressed once loaded; the subscription is made (once per
    // runtime, kept in its container) when that scene starts being built.
    d.mainScene = [](Scene&) { Runtime::Current().GetOrEmplace<LevelArtDresser>(); };
    if (Runtime::HasCurrent()) Runtime::Current().GetOrEmplace<LevelArtDresser>();
}

}  // namespace zorbin
