#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace zorbin {

// One level as written in `content/levels/<name>.json` (format "zorbin-level/1"). Parsing
// checks every key; the first problem is reported as "<file>: <key path>: <problem>".
struct LevelFile {
    struct Lock {
        std::string lockedTag = "Locked";
        bool hideOnUnlock = false;
    };
    struct Platform {
        enum class Shape { Box, Polygon };
        Shape shape = Shape::Box;
        glm::vec2 pos{0, 0};
        glm::vec2 size{1, 1};
        float angle = 0;  // degrees
        std::vector<glm::vec2> points;  // polygon, relative to pos
        std::string tag;
        std::optional<Lock> lock;
    };
    struct Box {
        glm::vec2 pos{0, 0};
        glm::vec2 size{1, 1};
    };
    struct Checkpoint {
        glm::vec2 pos{0, 0};
        glm::vec2 size{0.5f, 6.0f};
        std::string color = "Blue";
    };
    struct Area {
        glm::vec2 pos{0, 0};
        glm::vec2 size{1, 1};
        int typeMask = 0;  // NoAcceleration 1, NoFriction 2, NoGravity 4
        glm::vec2 force{0, 0};
    };
    struct SpeedUp {
        glm::vec2 pos{0, 0};
        std::string type = "Bolt";
        int objectivesToUnlock = 0;
    };
    struct TutorialRegion {
        std::string id;
        float x = 0;
        float width = 1;
        float timeScale = 1;
        std::optional<std::string> key;  // a text region when present
    };

    std::string name;
    std::string environment = "Ocean";
    glm::vec2 playerStart{0, 0};
    std::string playerStartColor = "Blue";
    Box finish;
    bool showAllSpeedUpPickups = false;
    bool hideAllObjectivePickups = false;
    bool unlockAllPlatforms = false;
    std::vector<Platform> platforms;
    std::vector<glm::vec2> coins;
    std::vector<glm::vec2> crystals;
    std::vector<Checkpoint> checkpoints;
    std::vector<Area> areas;
    std::vector<Box> switchGates;
    std::vector<SpeedUp> speedUpPickups;
    std::optional<std::string> tutorial;
    // Medal times (seconds) of a level played from a file outside the authored tree.
    struct Medals {
        float gold = 0;
        float silver = 0;
    };
    std::optional<Medals> medals;
    std::vector<TutorialRegion> tutorialRegions;

    static constexpr const char* kFormat = "zorbin-level/1";

    // `file` names the source in messages. Empty with `error` set on the first problem.
    static std::optional<LevelFile> Parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<LevelFile> Load(const std::string& path, std::string& error);

    // Two platforms of different surface tags that touch: "platforms[j]: touches platforms[i] ...".
    // Touching two tags at once kills, so authored levels keep such seams apart (a content
    // check); the loader itself accepts them, since the rule is part of play.
    std::optional<std::string> SeamProblem() const;
};

}  // namespace zorbin
