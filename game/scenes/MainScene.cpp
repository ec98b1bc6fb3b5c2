/*
 * Assembles the shared game scene in code: managers, player, camera rig, HUD, pause, death and
 * finish presentations, and music. Objects are created first and joined by plain pointers, with
 * the two registries, CoreManagers and MainGameParts, filled near the end so that the gameplay
 * manager can find everything through them. Prefabs must be registered before they are
 * instantiated or looked up, and the palette must be applied before colours are read. The helpers
 * return or fill the components the scene builder then connects, and moving a step usually means
 * moving what it depends on.
 */
#include "game/scenes/MainScene.h"

#include "game/scenes/LevelSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/FindObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameAudioAssets.h"
#include "game/audio/GameSoundController.h"
#include "game/effects/DeathEffect.h"
#include "game/effects/FinishEffect.h"
#include "game/effects/GroundDeathEffect.h"
#include "game/effects/GroundHitDebris.h"
#include "game/effects/GroundHitDebrisManager.h"
#include "game/effects/GroundHitEffect.h"
#include "game/effects/JumpingEffect.h"
#include "game/effects/SkateIndicator.h"
#include "game/effects/StartEffect.h"
#include "game/effects/PlayerParticleRig.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/CoreManagers.h"
#include "game/gameplay/GameCameraAngle.h"
#include "game/gameplay/GameCameraFollow.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/OnButtonDown.h"
#include "game/gameplay/WatchRun.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Screenshake.h"
#include "game/gameplay/TimeManager.h"
#include "game/gameplay/TweenPosition.h"
#include "game/scenes/LevelLoader.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/scenes/PlayerPrefab.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PropArt.h"
#include "game/art/InterfaceAtlas.h"
#include "game/ui/hud/BonusIndicatorManager.h"
#include "game/ui/hud/HUDFadeText.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/SavedMark.h"
#include "game/ui/hud/SplitLine.h"
#include "game/ui/hud/HUDPrefabs.h"
#include "game/ui/hud/HUDTopBar.h"
#include "game/ui/hud/PauseManager.h"
#include "game/ui/hud/PlayModeMark.h"

namespace zorbin {

namespace {

// Parenting with false keeps the child's local transform instead of preserving its world position.
// The result of Of is dropped: the call is there so the child has a RectTransform before the
// caller adds graphics.
GameObject& UIChild(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform::Of(go);
    return go;
}

// The display over the level: time bar at the top, pause button at the top right, the resume
// countdown in the middle. The countdown runs while the rest is hidden, so it ignores the
// display's group.
HUDManager& BuildHUD(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    // The offsets and sizes below are in units of this 1280 by 720 reference, not in screen
    // pixels.
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetSortingOrder(10);
    RectTransform::Of(root).Stretch();
    root.AddComponent<CanvasGroup>();
    auto& animator = root.AddComponent<Animator>();
    // The HUD has to keep animating while a pause or a presentation slows or stops game time.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.SetController(HUDManager::DefaultAnimatorController());

    GameObject& barGo = UIChild(root, "TopBar");
    RectTransform& barRect = RectTransform::Of(barGo);
    barRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // Anchor and pivot are both at the top centre, so the bar hangs from the screen's edge at any
    // width.
    barRect.SetPivot({0.5f, 1.0f});
    barRect.SetSizeDelta({320.0f, 70.0f});
    auto& bar = barGo.AddComponent<HUDTopBar>();
    // The digits are centred on the screen; the bar moves the icon beside them.
    GameObject& iconGo = UIChild(barGo, "TimeImage");
    RectTransform& iconRect = RectTransform::Of(iconGo);
    iconRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    iconRect.SetPivot({1.0f, 0.5f});
    // With the pivot on its right side, the 36 unit icon covers -110 to -74 from the centre. That
    // stays inside the bar, whose half width is 160.
    iconRect.SetAnchoredPosition({-74.0f, 0.0f});
    iconRect.SetSizeDelta({36.0f, 36.0f});
    auto& icon = iconGo.AddComponent<RawImage>();
    // A RawImage takes a texture and a UV rectangle separately, so the atlas entry is unpacked by
    // hand. If the atlas has no such entry, the texture is left as it was.
    if (auto watch = InterfaceAtlas::Get("Stopwatch")) {
        icon.SetTexture(watch->texture);
        icon.SetUVRect(watch->uvRect);
    }
    icon.SetColor(Color(1.0f, 1.0f, 1.0f, 0.8f));
    icon.SetRaycastTarget(false);
    GameObject& labelGo = UIChild(barGo, "TimeText");
    RectTransform::Of(labelGo).Stretch();
    auto& label = labelGo.AddComponent<Text>();
    label.SetFontSize(44);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Overflow lets a long time run past the box rather than wrap onto a second line.
    label.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    label.SetRaycastTarget(false);
    bar._timeText = &label;
    bar._timeImage = &icon;

    GameObject& pauseGo = UIChild(root, "PauseButton");
    RectTransform& pauseRect = RectTransform::Of(pauseGo);
    pauseRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    pauseRect.SetPivot({1.0f, 1.0f});
    // The pivot is the top right corner, so this is a margin of 16 units from both edges.
    pauseRect.SetAnchoredPosition({-16.0f, -16.0f});
    pauseRect.SetSizeDelta({96.0f, 96.0f});
    pauseGo.AddComponent<Image>().SetSprite(InterfaceAtlas::Get("Pause"));
    auto& pauseButton = pauseGo.AddComponent<Button>();

    GameObject& resumeGo = UIChild(root, "PauseResumeImage");
    RectTransform::Of(resumeGo).SetSizeDelta({240.0f, 240.0f});
    auto& resumeGroup = resumeGo.AddComponent<CanvasGroup>();
    resumeGroup.SetIgnoreParentGroups(true);
    // The countdown lies over the middle of the screen, and must not swallow touches meant for
    // what is beneath it.
    resumeGroup.SetBlocksRaycasts(false);
    auto& resume = resumeGo.AddComponent<Image>();
    resume.SetSprite(InterfaceAtlas::Get("RadialCountdown"));
    // A filled radial image lets one sprite sweep round as its fill amount changes. It starts
    // disabled, and the HUD manager receives the pointer to drive it.
    resume.SetType(Image::Type::Filled);
    resume.SetFillMethod(Image::FillMethod::Radial360);
    resume.SetFillOrigin(2);
    resume.SetRaycastTarget(false);
    resume.SetEnabled(false);

    // One dispatcher per screen: take the one a scene of the pair brought, if any.
    EventSystem* events = FindObjectOfType<EventSystem>();
    if (!events) events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();

    auto& hud = root.AddComponent<HUDManager>();
    hud._animator = &animator;
    hud._topBar = &bar;
    hud._pauseResumeImage = &resume;
    hud._eventSystem = events;
    // The subscription is kept in the HUD manager, which is also the object the lambda captures by
    // reference.
    hud._pauseButtonClick = pauseButton.onClick.Add(hud, [&hud] { hud.PauseButtonWasPressed(); });
    // The pause and back keys pause as the on-screen button does (ignored while hidden).
    for (const char* button : {"Cancel", "Pause"}) {
        // One listener component per button name, so either key works on its own and both lead to
        // the same handler as the on-screen button.
        auto& press = root.AddComponent<OnButtonDown>();
        press._buttonName = button;
        // The action holds a handle rather than a reference and resolves it at each press. If the
        // HUD manager is gone, Get gives null and the press is dropped.
        press._action = [h = Handle<HUDManager>(&hud)] {
            if (HUDManager* m = h.Get()) m->PauseButtonWasPressed();
        };
    }

    GameObject& bonusGo = UIChild(root, "BonusIndicators");
    RectTransform& bonusRect = RectTransform::Of(bonusGo);
    bonusRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The top bar takes the first 70 units; the bonus indicators at 130 and the split line at 200
    // are stacked beneath it.
    bonusRect.SetAnchoredPosition({0.0f, -130.0f});
    HUDPrefabs::BuildBonusIndicatorManager(bonusGo);

    GameObject& splitGo = UIChild(root, "Split");
    RectTransform& splitRect = RectTransform::Of(splitGo);
    splitRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    splitRect.SetAnchoredPosition({0.0f, -200.0f});
    splitRect.SetSizeDelta({700.0f, 60.0f});
    GameObject& splitTextGo = UIChild(splitGo, "Text");
    RectTransform::Of(splitTextGo).SetSizeDelta({700.0f, 60.0f});
    auto& splitText = splitTextGo.AddComponent<Text>();
    splitText.SetFontSize(44);
    splitText.SetAlignment(TextAnchor::MiddleCenter);
    splitText.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    splitText.SetRaycastTarget(false);
    // Only the text object is switched off. SplitLine sits on its parent, which stays active, so
    // the component can run while nothing is shown.
    splitTextGo.SetActive(false);
    splitGo.AddComponent<SplitLine>()._text = &splitText;

    // Practice and watching say so at the foot of the screen, never hiding the clock or the splits.
    GameObject& modeGo = UIChild(root, "PlayModeMark");
    RectTransform& modeRect = RectTransform::Of(modeGo);
    modeRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    modeRect.SetPivot({0.5f, 0.0f});
    modeRect.SetAnchoredPosition({0.0f, 16.0f});
    modeRect.SetSizeDelta({440.0f, 64.0f});
    auto& modePanel = modeGo.AddComponent<Image>();
    modePanel.SetColor(Color(0.0f, 0.0f, 0.0f, 0.45f));
    modePanel.SetRaycastTarget(false);
    GameObject& modeTextGo = UIChild(modeGo, "Text");
    // Leaves 20 units on the left and 120 on the right, so the text gets 300 of the panel's 440.
    // The speed button takes 8 + 96 = 104 from the right edge, which leaves 16 between the two.
    RectTransform::Of(modeTextGo).Stretch({20.0f, 0.0f}, {-120.0f, 0.0f});
    auto& modeText = modeTextGo.AddComponent<Text>();
    modeText.SetFontSize(32);
    modeText.SetAlignment(TextAnchor::MiddleCenter);
    modeText.SetRaycastTarget(false);
    GameObject& speedGo = UIChild(modeGo, "SpeedButton");
    RectTransform& speedRect = RectTransform::Of(speedGo);
    speedRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    speedRect.SetPivot({1.0f, 0.5f});
    speedRect.SetAnchoredPosition({-8.0f, 0.0f});
    speedRect.SetSizeDelta({96.0f, 52.0f});
    speedGo.AddComponent<Image>().SetColor(Color(0.30f, 0.33f, 0.50f, 1.0f));
    auto& speedButton = speedGo.AddComponent<Button>();
    GameObject& speedTextGo = UIChild(speedGo, "Text");
    RectTransform::Of(speedTextGo).Stretch();
    auto& speedText = speedTextGo.AddComponent<Text>();
    speedText.SetFontSize(32);
    speedText.SetAlignment(TextAnchor::MiddleCenter);
    speedText.SetRaycastTarget(false);
    auto& mode = modeGo.AddComponent<PlayModeMark>();
    mode._text = &modeText;
    // The button's object is passed separately from the texts, so it can be shown or hidden
    // without touching the rest of the mark.
    mode._speedButtonGO = &speedGo;
    mode._speedText = &speedText;
    // Nothing is captured: the current WatchRun is looked up at each click, and with none running
    // the click does nothing.
    mode._speedClick = speedButton.onClick.Add(mode, [] {
        if (WatchRun* watch = WatchRun::Instance()) watch->ToggleSpeed();
    });

    // Shown after each progress save, over the level complete and pause screens too, so it
    // ignores the display's group.
    GameObject& savedGo = UIChild(root, "SavedMark");
    RectTransform& savedRect = RectTransform::Of(savedGo);
    savedRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    savedRect.SetPivot({0.0f, 0.0f});
    savedRect.SetAnchoredPosition({24.0f, 16.0f});
    savedRect.SetSizeDelta({240.0f, 48.0f});
    auto& savedGroup = savedGo.AddComponent<CanvasGroup>();
    savedGroup.SetIgnoreParentGroups(true);
    // The mark can appear over other screens, so it lets clicks through to their buttons.
    savedGroup.SetBlocksRaycasts(false);
    // Starts fully transparent but active, so the fade component can run without the object being
    // switched on first.
    savedGroup.SetAlpha(0.0f);
    GameObject& savedTextGo = UIChild(savedGo, "Text");
    RectTransform::Of(savedTextGo).Stretch();
    auto& savedText = savedTextGo.AddComponent<Text>();
    savedText.SetFontSize(30);
    savedText.SetAlignment(TextAnchor::MiddleLeft);
    savedText.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    savedText.SetRaycastTarget(false);
    auto& savedFade = savedGo.AddComponent<HUDFadeText>();
    savedFade._text = &savedText;
    savedFade._canvasGroup = &savedGroup;
    // SavedMark reaches the text and the group only through the fade, which holds both pointers.
    savedGo.AddComponent<SavedMark>()._fade = &savedFade;
    return hud;
}

// Landing debris and jump puffs; the pieces are small boxes in the zorbin's colours.
void BuildLandingEffects(GameObject& player, GroundDeathEffect& groundDeath) {
    // Returns a prefab builder with the colour copied into it. The builder may run long after this
    // function has returned, so it must not refer to the local parameter.
    const auto piece = [](Color color) {
        return [color](GameObject& go) {
            MeshBuilder b;
            b.Box(glm::vec3(0.0f), glm::vec3(0.06f), color);
            PropArt::Attach(go, b.Build("GroundHitDebris"));
            go.AddComponent<GroundHitDebris>();
        };
    };
    // The colours are read here, at registration, and not when a piece is spawned. The palette
    // setting must therefore be applied before this function runs.
    Prefab::Register("GroundHitDebrisBlue", piece(ColorPalette::Current().blue));
    Prefab::Register("GroundHitDebrisRed", piece(ColorPalette::Current().red));
    // Makes a one-off emitter with the common puff look; callers override what differs. The size
    // argument is the largest particle, and the smallest is 60 percent of it, so 0.25 gives 0.15
    // to 0.25.
    const auto emitter = [](const char* name, float size) -> ParticleSystem& {
        auto& ps = GameObject::Create(name).AddComponent<ParticleSystem>();
        ParticleSystemSettings& st = ps.Settings();
        st.playOnAwake = false;
        // World space leaves the puffs where they were emitted, instead of dragging them along if
        // the emitter moves.
        st.simulationSpace = ParticleSimulationSpace::World;
        st.shape = ParticleShapeType::Hemisphere;
        st.radius = 0.05f;
        st.startSpeed = ParticleRange(0.3f, 0.8f);
        st.startLifetime = ParticleRange(0.4f, 0.7f);
        st.startSize = ParticleRange(size * 0.6f, size);
        st.startColor = Color(1.0f, 1.0f, 1.0f, 0.6f);
        ps.SetSharedMaterial(ArtMaterials::Particles());
        return ps;
    };

    GameObject& debrisGo = GameObject::Create("GroundHitDebrisManager");
    // Kept inactive until both prefabs are set, so the component wakes with its references filled.
    // The hit effect below follows the same pattern.
    debrisGo.SetActive(false);
    auto& debris = debrisGo.AddComponent<GroundHitDebrisManager>();
    // The lookup is by name and depends on the two Register calls above having run.
    debris._blueGroundHitDebrisPrefab = Prefab::Find("GroundHitDebrisBlue");
    debris._redGroundHitDebrisPrefab = Prefab::Find("GroundHitDebrisRed");
    debrisGo.SetActive(true);

    GameObject& hitGo = GameObject::Create("GroundHitEffect");
    hitGo.SetActive(false);
    auto& hit = hitGo.AddComponent<GroundHitEffect>();
    // These components come from the player prefab, so the player must already be instantiated
    // when this function is called.
    hit._playerColor = player.GetComponent<PlayerColor>();
    hit._groundedCheck = player.GetComponent<GroundedCheck>();
    hit._smokePS = &emitter("GroundHitSmoke", 0.25f);
    hit._groundHitDebrisManager = &debris;
    hitGo.SetActive(true);

    auto& jumping = GameObject::Create("JumpingEffect").AddComponent<JumpingEffect>();
    // Each jump has its own emitter, so the second jump's puffs do not disturb those still fading
    // from the first.
    jumping._jump0PS = &emitter("Jump0PS", 0.3f);
    jumping._jump1PS = &emitter("Jump1PS", 0.3f);
    jumping._playerJump = player.GetComponent<PlayerJump>();
    jumping._playerTransform = &player.GetTransform();
    jumping._jump0ParticleSize = 0.35f;
    jumping._jump1ParticleSize = 0.5f;
    jumping._lifeTime = 0.5f;
    jumping._color = Color(1.0f, 1.0f, 1.0f, 0.5f);

    // Landings and deaths share one debris manager; only the particle systems differ.
    groundDeath._groundHitDebrisManager = &debris;
    // A death must read at a glance: a big, slow-fading cloud and a fast ring of puffs that
    // rushes out from the point of impact.
    ParticleSystem& deathSmoke = emitter("GroundDeathSmoke", 0.9f);
    ParticleSystemSettings& smoke = deathSmoke.Settings();
    // From here on the emitter's defaults are replaced: a wider source, faster and longer-lived
    // puffs, and a denser colour.
    smoke.radius = 0.15f;
    smoke.startSpeed = ParticleRange(0.6f, 1.6f);
    smoke.startLifetime = ParticleRange(0.6f, 1.0f);
    smoke.startColor = Color(1.0f, 1.0f, 1.0f, 0.75f);
    // Drag makes the puffs burst outwards and then hang, rather than drift on at a constant speed.
    smoke.drag = 1.5f;
    smoke.useUnscaledTime = true;  // the death presentation slows the game's time
    smoke.sizeOverLifetimeEnabled = true;
    // Each puff doubles over its life, from 0.7 to 1.4 times its starting size, so the cloud
    // swells while it fades.
    smoke.sizeOverLifetime = ParticleCurve::Linear(0.7f, 1.4f);
    smoke.colorOverLifetimeEnabled = true;
    // The keys pair a fraction of the lifetime with a colour. Opacity falls only to 0.7 in the
    // first 60 percent and then goes to zero, so the cloud stays readable before it vanishes.
    smoke.colorOverLifetime = {{0.0f, Color::White()}, {0.6f, Color(1.0f, 1.0f, 1.0f, 0.7f)}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
    groundDeath._smokePS = &deathSmoke;
    ParticleSystem& ring = emitter("GroundDeathRing", 0.45f);
    ParticleSystemSettings& rs = ring.Settings();
    // A circle instead of the default hemisphere spreads the puffs in a flat ring. At 3 to 4 units
    // per second for 0.3 to 0.4 seconds they would travel 0.9 to 1.6 units, and the drag shortens
    // that.
    rs.shape = ParticleShapeType::Circle;
    rs.radius = 0.2f;
    rs.startSpeed = ParticleRange(3.0f, 4.0f);
    rs.startLifetime = ParticleRange(0.3f, 0.4f);
    rs.drag = 4.0f;
    // The ring needs real time for the same reason as the smoke: in slowed time the rush outwards
    // would crawl.
    rs.useUnscaledTime = true;
    rs.colorOverLifetimeEnabled = true;
    rs.colorOverLifetime = {{0.0f, Color(1.0f, 1.0f, 1.0f, 0.8f)}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
    groundDeath._displacementPS = &ring;
}

}  // namespace

// Runs in dependency order: palette and prefabs, managers, player, camera, HUD, effects,
// registries, sound, and the gameplay manager at the end. Components that need each other are
// joined here, so a new part should be created before the step that stores its pointer.
void MainScene::Build(Scene& scene) {
    // Comes first because later steps read the current palette, among them the debris prefabs,
    // which fix their colours when registered.
    ColorPalette::ApplySetting();
    // An optional hook that lets other code dress the scene. It runs before the player, camera and
    // HUD exist, so it cannot rely on finding them.
    if (const auto& dress = LevelSceneBuilder::Decorate().mainScene) dress(scene);
    // Must precede the Instantiate call below, which finds the prefab by name.
    PlayerPrefab::Register();

    GameObject& managers = GameObject::Create("GameManagers");
    managers.AddComponent<MainGameSetup>();
    managers.AddComponent<TimeManager>();
    managers.AddComponent<GameControlsManager>();
    // The registries are only created here. Their pointers are filled near the end, once the HUD,
    // pause, camera and effects exist.
    auto& core = managers.AddComponent<CoreManagers>();
    auto& parts = managers.AddComponent<MainGameParts>();

    GameObject* player = Instantiate(PlayerPrefab::kName);
    // The prefab's builder adds both of these components, and the pointers are used below without
    // a check. Removing either from the prefab would break this function.
    auto* controller = player->GetComponent<PlayerController>();
    auto* playerBody = player->GetComponent<Rigidbody2D>();

    // Camera rig: a kinematic body chases the player; the holder takes the pause and finish
    // nudges; the camera itself shakes.
    GameObject& rig = GameObject::Create("GameCamera");
    auto& rigBody = rig.AddComponent<Rigidbody2D>();
    // A kinematic body is moved by its own script and is not pushed by forces or gravity.
    rigBody.SetBodyType(RigidbodyType2D::Kinematic);
    auto& follow = rig.AddComponent<GameCameraFollow>();
    follow._targetRigidBody2D = playerBody;
    follow._areaDetector = player->GetComponent<AreaDetector>();
    GameObject& holder = GameObject::Create("CameraHolder");
    // Parented with no offset of its own. As chase, nudge and shake each move a different object
    // in the chain, they add up instead of overwriting one another's position.
    holder.GetTransform().SetParent(&rig.GetTransform(), false);
    auto& tween = holder.AddComponent<TweenPosition>();
    GameObject& camera = GameObject::Create("MainCamera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetParent(&holder.GetTransform(), false);
    auto& shake = camera.AddComponent<Screenshake>();
    camera.AddComponent<GameCameraAngle>()._playerTransform = &player->GetTransform();

    // The pause menu prefab is looked up by name a few lines below, so registration has to come
    // first.
    HUDPrefabs::Register();
    GameObject& hudGo = GameObject::Create("HUD");
    auto& hud = BuildHUD(hudGo);
    SkateIndicator::Build(hudGo, *player);
    GameObject& pauseGo = GameObject::Create("Pause");
    auto& pause = pauseGo.AddComponent<PauseManager>();
    pause._pauseMenuPrefab = Prefab::Find(HUDPrefabs::kPauseMenu);

    GameObject& effects = GameObject::Create("Presentations");
    auto& death = effects.AddComponent<DeathEffect>();
    auto& finish = effects.AddComponent<FinishEffect>();
    // Their overlays cover everything, the pause menu included, and wait switched off.
    GameObject& deathOverlay = GameObject::Create("DeathOverlay");
    // One step above the finish overlay, so the death overlay is drawn on top if both are showing.
    death._overlayImage = &HUDPrefabs::BuildOverlay(deathOverlay, HUDPrefabs::kOverlaySortingOrder + 1);
    death._overlayCanvasGO = &deathOverlay;
    // Switched off only after the overlay is built and its image stored. The effect keeps the
    // object's pointer so it can switch it on later.
    deathOverlay.SetActive(false);
    GameObject& finishOverlay = GameObject::Create("FinishOverlay");
    finish._overlayImage = &HUDPrefabs::BuildOverlay(finishOverlay, HUDPrefabs::kOverlaySortingOrder);
    finish._overlayCanvasGO = &finishOverlay;
    finishOverlay.SetActive(false);
    HUDPrefabs::BuildStartEffect(GameObject::Create("StartEffect"));
    GameObject& groundDeath = GameObject::Create("GroundDeathEffect");
    auto& groundDeathEffect = groundDeath.AddComponent<GroundDeathEffect>();
    // The controller gets its pointer while the effect is still empty; the next call fills in the
    // debris manager, smoke and ring.
    controller->_groundDeathEffect = &groundDeathEffect;
    BuildLandingEffects(*player, groundDeathEffect);
    PlayerParticleRig::Build(*player);

    // From here the registries hold what was built above. A pointer missed here stays unset for
    // whatever reads it through them.
    core._HUDManager = &hud;
    core._pauseManager = &pause;
    parts._playerController = controller;
    parts._playerRigidbody2D = playerBody;
    parts._gameCameraFollow = &follow;
    parts._gameCameraTweenPosition = &tween;
    parts._deathEffect = &death;
    parts._finishEffect = &finish;
    parts._mainCameraScreenshake = &shake;

    GameAudioAssets::CreateGameSoundManager();
    GameObject& music = GameObject::Create("Music");
    // The world number is read from a static at build time, so it must be settled before this
    // scene is built for the right track to be chosen.
    GameAudioAssets::AddMusicStarter(music, {GameAudioAssets::WorldMusic(MainGameSetup::StaticWorldNum())},
                                     GameAudioAssets::kLevelMusicVolume);

    // Last, so its Awake finds every registry filled.
    GameObject& gameplay = GameObject::Create("GameplayManager");
    auto& manager = gameplay.AddComponent<GameplayManager>();
    gameplay.AddComponent<LevelLoader>();
    // Gets its manager directly from the same object, without going through a registry.
    gameplay.AddComponent<GameSoundController>()._gameplayManager = &manager;
}

}  // namespace zorbin
