#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/scenes/LevelFile.h"

namespace zorbin {

class GameObject;
class Random;
class Scene;

// Turns a level file into a level scene: the environment record, platforms on the shared
// static body, pickups, checkpoints, finish, areas, gates and the level's managers.
class LevelSceneBuilder final {
public:
    // Pickup trigger radii: generous enough that a zorbin brushing past collects them.
    static constexpr float kCoinRadius = 0.35f;
    static constexpr float kCrystalRadius = 0.4f;
    static constexpr float kSpeedUpRadius = 0.45f;

    // How objects look is decided by the art code; the gameplay only builds what plays.
    struct Decorators {
        std::function<void(GameObject&, const LevelFile::Platform&)> platform;
        std::function<void(GameObject& platform, const std::string& look)> platformLook;
        std::function<void(GameObject&)> coin;
        std::function<void(GameObject&)> crystal;
        std::function<void(GameObject&, const LevelFile::Checkpoint&)> checkpoint;
        std::function<void(GameObject&, const LevelFile::Box&)> finish;
        std::function<void(GameObject&, const LevelFile::Box&)> switchGate;
        std::function<void(GameObject&, const LevelFile::Area&)> area;
        std::function<void(GameObject&, const LevelFile::SpeedUp&)> speedUp;
        // The ghost of the best run: its look, as children that the ghost shows and hides.
        std::function<void(GameObject&)> ghost;
        std::function<void(Scene&, const LevelFile&)> scenery;
        // Called as the shared game scene ("Main") starts being built.
        std::function<void(Scene&)> mainScene;
    };
    static Decorators& Decorate();

    // The level's generator ("Random" platforms), seeded when a level is built.
    static Random& LevelRandom();
    static void SetSeed(uint32_t seed);
    static uint32_t Seed();

    static void Build(Scene& scene, const LevelFile& level);
    // Of everything that plays and the generator's seed; names, looks and the tutorial do not count.
    static uint32_t ContentHash(const LevelFile& level);
    // The content hash of an authored level by its scene name; empty when it cannot be read.
    static std::optional<uint32_t> ContentHashOfScene(const std::string& sceneName);

    // True when the argument names a file (it holds a '/' or ends in ".json"), not an authored level.
    static bool IsLevelPath(const std::string& nameOrPath);
    // `content/levels/<name>.json`, or a path to a level file. Empty with `error` set.
    static std::optional<LevelFile> LoadLevel(const std::string& nameOrPath, std::string& error);
    // Lets SceneManager load any level by name; a level that fails to load logs its error and
    // builds nothing.
    static void RegisterResolver();
};

}  // namespace zorbin
