/*
 * Turns a level, given by name or path, into objects with colliders and gameplay components, while
 * the hooks in Decorate() add the looks. RegisterResolver serves scene names: LoadLevel reads the
 * file, and the builder it returns holds the LevelFile and passes it to Build. Build restarts the
 * shared generator from gSeed, creates the managers and the environment, then the platforms,
 * pickups and triggers. Plain platforms and coins are filed with the Runtime under keys derived
 * from ContentHash, so a later build with equal keys can take them over. Hooks and seed must be
 * set before a build, which reads them as it runs.
 */
#include "game/scenes/LevelSceneBuilder.h"

#include <cctype>
#include <filesystem>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Resources.h"
#include "game/art/ColorPalette.h"
#include "game/data/ContentRoot.h"
#include "game/data/ControlBindings.h"
#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/GhostRunner.h"
#include "game/gameplay/PlayModeSetup.h"
#include "game/gameplay/PracticeRun.h"
#include "game/gameplay/RunRecorder.h"
#include "game/gameplay/WatchRun.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/RandomPlatformColor.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/gameplay/ZorbinColor.h"
#include "game/scenes/MainLoader.h"
#include "game/scenes/PlayerPrefab.h"
#include "game/scenes/TutorialSceneBuilder.h"

namespace zorbin {

namespace {

// Outlives single builds, so a reload restarts the generator from the same point until SetSeed
// changes it. It also feeds ContentHash, which ties a hash to the seed it was made with.
uint32_t gSeed = 1;

// The position is relative to the parent. Build never moves its group objects, so level
// coordinates pass straight through, while a lock at (0, 0) sits on its platform.
GameObject& Child(const char* name, GameObject& parent, glm::vec2 pos, int layer) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.GetTransform().SetLocalPosition({pos, 0.0f});
    go.SetLayer(layer);
    return go;
}

// The look goes on this child while the collider and the component stay on the parent; the
// component is handed the child so that it can treat the model separately.
GameObject& Model(GameObject& parent) {
    GameObject& model = GameObject::Create("Model");
    model.GetTransform().SetParent(&parent.GetTransform(), false);
    return model;
}

void TriggerBox(GameObject& go, glm::vec2 size) {
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
}

// A platform taken over from the level as it was loaded before must still be what this
// entry builds: its collider as made and nothing switched off.
bool IsFreshPlatform(const GameObject& go, const LevelFile::Platform& p) {
    const Collider2D* collider = nullptr;
    const bool box = p.shape == LevelFile::Platform::Shape::Box;
    for (const auto& c : go.Components()) {
        if (!c->Enabled()) return false;
        // By exact class (both are final), comparing the type records themselves: this runs for
        // every platform of a reload, and a name comparison for each component cost more than
        // the rest. Were a record ever doubled, the platform would only be built again.
        const std::type_info* type = &typeid(*c);
        if (box && type == &typeid(BoxCollider2D)) {
            // Exact float comparison is intended: the collider was given these very values, so any
            // difference means it was altered or belongs to another entry.
            if (static_cast<const BoxCollider2D&>(*c).Size() != p.size) return false;
            collider = static_cast<const Collider2D*>(c.get());
        } else if (!box && type == &typeid(PolygonCollider2D)) {
            if (static_cast<const PolygonCollider2D&>(*c).Points() != p.points) return false;
            collider = static_cast<const Collider2D*>(c.get());
        }
    }
    // A box entry that meets a kept polygon, or the reverse, matches neither branch above and
    // leaves collider null, so it is refused here.
    return collider && !collider->IsTrigger() && collider->Offset() == glm::vec2(0.0f) && go.CompareTag(p.tag);
}

// A coin taken over from the level as it was loaded before: put back as it was built, it must
// not have been picked (a picked one is on its way out).
bool IsFreshCoin(const GameObject& go) {
    const Coin* coin = go.GetComponent<Coin>();
    // A coin whose model is gone is refused as well, since it would count without being seen.
    return coin && coin->Enabled() && !coin->PickedUp() && coin->_modelTransform.Get();
}

void TriggerCircle(GameObject& go, float radius) {
    auto& c = go.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(true);
}

}  // namespace

// One set shared by all builds, created on the first call and filled in by the caller through the
// reference. A hook may stay empty: Build tests each one before calling it, because calling an
// empty std::function throws.
LevelSceneBuilder::Decorators& LevelSceneBuilder::Decorate() {
    static Decorators d;
    return d;
}

// The seed given here holds only until Build calls InitState. Being static, the generator outlives
// the RandomPlatformColor components that are given its address.
Random& LevelSceneBuilder::LevelRandom() {
    static Random random(1);
    return random;
}

void LevelSceneBuilder::SetSeed(uint32_t seed) { gSeed = seed; }
uint32_t LevelSceneBuilder::Seed() { return gSeed; }

namespace {

// FNV-1a over the bytes of what plays.
class ContentHasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Unsigned arithmetic wraps modulo 2^32, which the hash relies on. Each step depends on
        // the one before, so the order of the bytes counts.
        for (size_t i = 0; i < size; ++i) _h = (_h ^ p[i]) * 16777619u;
    }
    // The raw bits count, not the numeric value: 0.0 and -0.0 compare equal but hash differently.
    void Float(float v) { Bytes(&v, sizeof v); }
    void Int(int32_t v) { Bytes(&v, sizeof v); }
    void Vec(glm::vec2 v) { Float(v.x), Float(v.y); }
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" feeds
    // other bytes than "a" then "bc".
    void Text(const std::string& s) { Int(static_cast<int32_t>(s.size())), Bytes(s.data(), s.size()); }
    uint32_t Value() const { return _h; }

private:
    uint32_t _h = 2166136261u;
};

}  // namespace

// Uses the seed set at the moment of the call, so it matches the hash of a built level only if
// both were made under the same seed. The reason for a failed load is dropped; the caller just
// gets an empty result.
std::optional<uint32_t> LevelSceneBuilder::ContentHashOfScene(const std::string& sceneName) {
    std::string error;
    const auto level = LoadLevel(sceneName, error);
    if (!level) return std::nullopt;
    return ContentHash(*level);
}

// Adding, removing or reordering a field shifts the hashes of existing levels, and whatever was
// kept under the old values stops matching. The environment is left out, so levels that differ
// only in it share a hash.
uint32_t LevelSceneBuilder::ContentHash(const LevelFile& level) {
    ContentHasher h;
    h.Int(static_cast<int32_t>(gSeed));
    h.Vec(level.playerStart);
    h.Text(level.playerStartColor);
    h.Vec(level.finish.pos), h.Vec(level.finish.size);
    h.Int(level.showAllSpeedUpPickups), h.Int(level.hideAllObjectivePickups), h.Int(level.unlockAllPlatforms);
    for (const auto& p : level.platforms) {
        h.Int(static_cast<int32_t>(p.shape)), h.Vec(p.pos), h.Vec(p.size), h.Float(p.angle), h.Text(p.tag);
        for (glm::vec2 q : p.points) h.Vec(q);
        // The flag goes in even without a lock, so a missing lock also leaves its mark before the
        // next platform's values.
        h.Int(p.lock.has_value());
        if (p.lock) h.Text(p.lock->lockedTag), h.Int(p.lock->hideOnUnlock);
    }
    for (glm::vec2 c : level.coins) h.Vec(c);
    // The -1 closes the list, so that moving an entry to the next list changes the hash. A coin at
    // (1, 2) without crystals feeds 1, 2, -1, -1; a crystal there without coins feeds -1, 1, 2,
    // -1.
    h.Int(-1);
    for (glm::vec2 c : level.crystals) h.Vec(c);
    h.Int(-1);
    for (const auto& c : level.checkpoints) h.Vec(c.pos), h.Vec(c.size), h.Text(c.color);
    h.Int(-1);
    for (const auto& a : level.areas) h.Vec(a.pos), h.Vec(a.size), h.Int(a.typeMask), h.Vec(a.force);
    h.Int(-1);
    for (const auto& g : level.switchGates) h.Vec(g.pos), h.Vec(g.size);
    h.Int(-1);
    for (const auto& u : level.speedUpPickups) h.Vec(u.pos), h.Text(u.type), h.Int(u.objectivesToUnlock);
    // Editing the x, width or time scale of a tutorial region changes the hash too.
    for (const auto& t : level.tutorialRegions) h.Float(t.x), h.Float(t.width), h.Float(t.timeScale);
    return h.Value();
}

// The scene argument goes only to the scenery hook; GameObject::Create is not told of it.
void LevelSceneBuilder::Build(Scene& scene, const LevelFile& level) {
    (void)scene;
    const Decorators& deco = Decorate();
    // Restarted on each build, before the platforms whose RandomPlatformColor components receive
    // this generator, so a reload begins the same sequence again.
    LevelRandom().InitState(gSeed);
    // The level and the game scene added to it are drawn in the palette of the settings.
    ColorPalette::ApplySetting();
    ControlBindings::Apply();

    GameObject::Create("MainLoader").AddComponent<MainLoader>();

    GameObject& managers = GameObject::Create("LevelManagers");
    // The reference is needed further down, where coins taken over from the last load are
    // registered by hand.
    auto& coins = managers.AddComponent<CoinManager>();
    managers.AddComponent<CrystalManager>();
    managers.AddComponent<CheckpointManager>();
    managers.AddComponent<PlatformLockManager>();
    managers.AddComponent<SpeedUpPickupManager>();
    managers.AddComponent<RunRecorder>();
    // After the recorder, so both count the same frames.
    if (PlayModeSetup::PlayMode() == PlayModeSetup::PlayModeEnum::Practice) managers.AddComponent<PracticeRun>();
    if (PlayModeSetup::PlayMode() == PlayModeSetup::PlayModeEnum::Watch) managers.AddComponent<WatchRun>();

    GameObject& finishGo = GameObject::Create("LevelFinish");
    finishGo.SetLayer(GameLayers::kCheckpoint);
    finishGo.GetTransform().SetPosition({level.finish.pos, 0.0f});
    TriggerBox(finishGo, level.finish.size);
    auto& finish = finishGo.AddComponent<LevelFinish>();
    finish._playerLayerMask = GameLayers::Mask(GameLayers::kPlayer);
    finish._size = level.finish.size;
    finish._playerRadius = PlayerPrefab::kRadius;
    if (deco.finish) deco.finish(finishGo, level.finish);

    GameObject& start = GameObject::Create("PlayerStart");
    start.GetTransform().SetPosition({level.playerStart, 0.0f});

    // The environment is created after the objects it points at, and awoken with them.
    GameObject& envGo = GameObject::Create("Environment");
    // Switched off while its fields are filled in, so that the component does not wake with half
    // of them set.
    envGo.SetActive(false);
    auto& env = envGo.AddComponent<EnvironmentManager>();
    env._showAllSpeedUpPickups = level.showAllSpeedUpPickups;
    env._hideAllObjectivePickups = level.hideAllObjectivePickups;
    env._unlockAllPlatforms = level.unlockAllPlatforms;
    env._playerStartColor = ZorbinColorFromName(level.playerStartColor);
    env._levelFinish = &finish;
    env._playerStart = &start.GetTransform();
    env._contentHash = ContentHash(level);
    env._environmentType = level.environment == "Jungle" ? EnvironmentManager::EnvironmentTypeEnum::Jungle
                                                         : EnvironmentManager::EnvironmentTypeEnum::Ocean;
    envGo.SetActive(true);

    GameObject& ghostGo = GameObject::Create("Ghost");
    ghostGo.GetTransform().SetPosition({level.playerStart, 0.0f});
    auto& ghost = ghostGo.AddComponent<GhostRunner>();
    if (deco.ghost) deco.ghost(ghostGo);
    // Hiding comes after the hook, so that the children it adds as the ghost's look are covered as
    // well.
    ghost.Hide();

    // Plain platforms (no lock, no drawn colour) never change in play: a reload of the same
    // level takes them over with their colliders and looks instead of building them again.
    // The key names all they are built from.
    ContentHasher keyHash;
    keyHash.Int(static_cast<int32_t>(env._contentHash));
    // Kept looks carry the colours they were built with, so another palette must give another key.
    // ApplySetting has run above, which makes this index the current one.
    keyHash.Int(ColorPalette::CurrentIndex());
    // Packs which hooks are set into one number: 1 for platform alone, 2 for platformLook alone, 3
    // for both.
    keyHash.Int(static_cast<bool>(deco.platform) + 2 * static_cast<bool>(deco.platformLook));
    // The hash fills the upper 32 bits and the platform count the lower: hash 0xAABBCCDD with 3
    // platforms gives 0xAABBCCDD00000003.
    const uint64_t keepKey = (uint64_t{keyHash.Value()} << 32) | static_cast<uint32_t>(level.platforms.size());
    Runtime& runtime = Runtime::Current();
    GameObject& platforms = GameObject::Create("Platforms");
    for (const auto& p : level.platforms) {
        const bool plain = !p.lock && p.tag != "Random";
        // A platform taken over skips the rest of the loop, hooks included, and keeps the look it
        // has. If no kept one passes the check, a new one is built below.
        if (plain && runtime.ReuseKept(keepKey, &platforms, [&p](const GameObject& kept) { return IsFreshPlatform(kept, p); }))
            continue;
        GameObject& go = Child("Platform", platforms, p.pos, GameLayers::kGround);
        go.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, p.angle});
        go.SetTag(p.tag);
        if (p.shape == LevelFile::Platform::Shape::Box) {
            go.AddComponent<BoxCollider2D>().SetSize(p.size);
        } else {
            go.AddComponent<PolygonCollider2D>().SetPoints(p.points);
        }
        if (deco.platform) deco.platform(go, p);
        if (p.tag == "Random") {
            auto& random = go.AddComponent<RandomPlatformColor>();
            random._platformGO = &go;
            random._random = &LevelRandom();
            random._setLook = deco.platformLook;
        }
        if (p.lock) {
            GameObject& lockGo = Child("Lock", go, {0.0f, 0.0f}, GameLayers::kDefault);
            // Same order as for the environment: off, fields set, then on, so that the lock wakes
            // knowing its platform and its tag.
            lockGo.SetActive(false);
            auto& lock = lockGo.AddComponent<PlatformLock>();
            lock._platformGO = &go;
            lock._lockedTag = p.lock->lockedTag;
            lock._hideOnUnlock = p.lock->hideOnUnlock;
            lock._setLook = deco.platformLook;
            lockGo.SetActive(true);
        } else if (deco.platformLook && p.tag != "Random") {
            // Only a platform whose tag is settled gets its look here; random and locked ones hand
            // the hook to their component instead.
            deco.platformLook(go, p.tag);
        }
        // Filed last, when collider, tag and look are complete, because a later build takes the
        // object over without running these steps again.
        if (plain) runtime.KeepOnReload(go, keepKey);
    }

    // The coins not yet picked come back too, as they were when the level began. A kept coin
    // has run its Start, where a new one joins the count: it joins here instead.
    ContentHasher coinHash = keyHash;
    // The copy carries over the content, seed, palette and platform hooks; what it adds is whether
    // coins are given a look at all.
    coinHash.Int(static_cast<bool>(deco.coin));
    const uint64_t coinKey = (uint64_t{coinHash.Value()} << 32) | static_cast<uint32_t>(level.coins.size());
    GameObject& pickups = GameObject::Create("Pickups");
    for (glm::vec2 pos : level.coins) {
        if (GameObject* kept = runtime.ReuseKept(coinKey, &pickups, IsFreshCoin)) {
            // The component can be used without a test because IsFreshCoin accepts only objects
            // that have one.
            coins.RegisterCoin(*kept->GetComponent<Coin>());
            continue;
        }
        GameObject& go = Child("Coin", pickups, pos, GameLayers::kPickup);
        TriggerCircle(go, kCoinRadius);
        GameObject& model = Model(go);
        go.AddComponent<Coin>()._modelTransform = &model;
        if (deco.coin) deco.coin(model);
        runtime.KeepOnReload(go, coinKey, true);
    }
    // Crystals and speed-up pickups are not filed for reuse, so each build makes them anew.
    for (glm::vec2 pos : level.crystals) {
        GameObject& go = Child("Crystal", pickups, pos, GameLayers::kPickup);
        TriggerCircle(go, kCrystalRadius);
        GameObject& model = Model(go);
        go.AddComponent<Crystal>()._model = &model;
        if (deco.crystal) deco.crystal(model);
    }
    for (const auto& s : level.speedUpPickups) {
        GameObject& go = Child("SpeedUpPickup", pickups, s.pos, GameLayers::kPickup);
        TriggerCircle(go, kSpeedUpRadius);
        GameObject& model = Model(go);
        auto& pickup = go.AddComponent<SpeedUpPickup>();
        pickup._model = &model;
        pickup._numberOfObjectivesToUnlockThis = s.objectivesToUnlock;
        // Any type other than "Skate" becomes a Bolt, as it does in LevelPreview.
        pickup._speedUpPickupType =
            s.type == "Skate" ? SpeedUpPickup::SpeedUpPickupTypeEnum::Skate : SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt;
        if (deco.speedUp) deco.speedUp(model, s);
    }

    GameObject& triggers = GameObject::Create("Triggers");
    for (const auto& c : level.checkpoints) {
        GameObject& go = Child("Checkpoint", triggers, c.pos, GameLayers::kCheckpoint);
        TriggerBox(go, c.size);
        auto& cp = go.AddComponent<Checkpoint>();
        cp._playerLayerMask = GameLayers::Mask(GameLayers::kPlayer);
        cp._zorbinColor = ZorbinColorFromName(c.color);
        if (deco.checkpoint) deco.checkpoint(go, c);
    }
    for (const auto& a : level.areas) {
        GameObject& go = Child("Area", triggers, a.pos, GameLayers::kArea);
        TriggerBox(go, a.size);
        auto& area = go.AddComponent<AreaAffector>();
        area._areaTypeMask = a.typeMask;
        area._force = {a.force, 0.0f};
        if (deco.area) deco.area(go, a);
    }
    // A gate gets no component here; its trigger and its layer are what tell it apart from the
    // other triggers.
    for (const auto& g : level.switchGates) {
        GameObject& go = Child("SwitchGate", triggers, g.pos, GameLayers::kSwitchGate);
        TriggerBox(go, g.size);
        if (deco.switchGate) deco.switchGate(go, g);
    }
    TutorialSceneBuilder::Build(level);
    // Runs last, so the hook finds the level's objects already built.
    if (deco.scenery) deco.scenery(scene, level);
}

bool LevelSceneBuilder::IsLevelPath(const std::string& nameOrPath) {
    // The length test keeps a bare ".json" from counting as a file: it has 5 characters, while
    // "a.json" has 6. The bare form is then refused as a name because of its dot.
    return nameOrPath.find('/') != std::string::npos || (nameOrPath.size() > 5 && nameOrPath.ends_with(".json"));
}

std::optional<LevelFile> LevelSceneBuilder::LoadLevel(const std::string& nameOrPath, std::string& error) {
    if (IsLevelPath(nameOrPath)) return LevelFile::Load(nameOrPath, error);
    // Level names are plain names: nothing outside the levels folder can be reached by one.
    for (char c : nameOrPath) {
        // The cast matters: std::isalnum is undefined for negative values, which bytes of
        // non-ASCII text can be where char is signed. Refusing '.' also rules out "..".
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) {
            error = "level name '" + nameOrPath + "' may hold only letters, digits, '_' and '-'";
            return std::nullopt;
        }
    }
    ContentRoot::EnsureDefault();
    auto file = Resources::Find("levels/" + nameOrPath);
    if (!file) {
        // The lookup is made without an extension, but the message spells out the full .json path
        // so that the reader knows which file to check.
        error = (Resources::Root() / "levels" / (nameOrPath + ".json")).string() + ": cannot be read";
        return std::nullopt;
    }
    return LevelFile::Load(file->string(), error);
}

void LevelSceneBuilder::RegisterResolver() {
    SceneRegistry::SetFallback([](const std::string& name) -> std::optional<SceneRegistry::Builder> {
        std::string error;
        auto level = LoadLevel(name, error);
        if (!level) {
            // Logged here because the empty result returned to the registry cannot carry the
            // reason.
            Log::Error(error);
            return std::nullopt;
        }
        // The level is moved into the closure, so the builder owns its data after this function
        // returns and can run again without reading the file. Edits to the file show once the name
        // is resolved anew.
        return SceneRegistry::Builder([lv = std::move(*level)](Scene& scene) { Build(scene, lv); });
    });
}

}  // namespace zorbin
