#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace zorbin {

// One finished run as kept beside its leaderboard entry ("zorbin-run/1"): the inputs by frame
// in the replay's action names, the level clock at each checkpoint reached and at the finish,
// and, for a profile's best run only, the player's position after every physics step (the ghost).
// A run is tied to the simulation that produced it and to the level's content: either changing
// makes its positions meaningless.
struct RunRecord {
    static constexpr const char* kFormat = "zorbin-run/1";
    // Raised whenever a change to the gameplay or physics makes old positions wrong.
    static constexpr std::int32_t kSimulationVersion = 2;
    // Far beyond a real run (an hour at 60 steps per second); a longer run keeps no positions.
    static constexpr std::size_t kMaxSteps = 216'000;
    static constexpr std::size_t kMaxEvents = 100'000;
    static constexpr std::size_t kMaxSplits = 1024;

    struct Input {
        std::int32_t frame = 0;
        std::string action;  // "jump_down", "jump_up", "switch", "pause", "resume"
    };

    std::int32_t simulation = kSimulationVersion;
    std::uint32_t levelHash = 0;
    float stepDelta = 0.02f;
    float finishTime = 0.0f;
    std::vector<Input> inputs;
    std::vector<float> splits;      // level clock at each checkpoint, in the order reached
    std::vector<glm::vec2> path;    // empty unless this is the ghost

    bool Matches(std::int32_t simulationVersion, std::uint32_t hash) const {
        return simulation == simulationVersion && levelHash == hash;
    }

    nlohmann::json ToJson() const;
    // Strict: every member of the right type and within its limit. Empty with `error`.
    static std::optional<RunRecord> FromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace zorbin
