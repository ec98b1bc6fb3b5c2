#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/GameDynamicData.h"

namespace zorbin {

// The saved text of the progress tree. Every record is an object with one member per field, named
// as the field and in field order; arrays keep their full grown length and an empty slot is null.
// Reading is strict about types (a member of the wrong type makes the text unreadable) and lenient
// about presence (a missing member keeps its default, an unknown one is ignored).
class ProgressJson final {
public:
    // Limits far above any real progress that keep hostile text from costing unbounded memory.
    static constexpr std::size_t kMaxTextBytes = 8u * 1024u * 1024u;
    static constexpr std::size_t kMaxPlayers = 64;
    static constexpr std::size_t kMaxWorlds = 1024;
    static constexpr std::size_t kMaxLevels = 65536;

    static std::string ToText(const GameDynamicData& root);
    // The tree, or empty with the reason in error. Never throws, whatever the text.
    static std::optional<GameDynamicData> FromText(std::string_view text, std::string& error);

    static void Write(nlohmann::ordered_json& j, const LevelDynamicData& r);
    static void Write(nlohmann::ordered_json& j, const WorldDynamicData& r);
    static void Write(nlohmann::ordered_json& j, const PlayerDynamicData& r);
    static void Write(nlohmann::ordered_json& j, const GameDynamicData& r);
    // These throw std::runtime_error on a member of the wrong type.
    static void Read(const nlohmann::ordered_json& j, LevelDynamicData& r);
    static void Read(const nlohmann::ordered_json& j, WorldDynamicData& r);
    static void Read(const nlohmann::ordered_json& j, PlayerDynamicData& r);
    static void Read(const nlohmann::ordered_json& j, GameDynamicData& r);
};

// nlohmann-json hooks, so records convert with j = record and j.get<Record>().
void to_json(nlohmann::ordered_json& j, const LevelDynamicData& r);
void to_json(nlohmann::ordered_json& j, const WorldDynamicData& r);
void to_json(nlohmann::ordered_json& j, const PlayerDynamicData& r);
void to_json(nlohmann::ordered_json& j, const GameDynamicData& r);
void from_json(const nlohmann::ordered_json& j, LevelDynamicData& r);
void from_json(const nlohmann::ordered_json& j, WorldDynamicData& r);
void from_json(const nlohmann::ordered_json& j, PlayerDynamicData& r);
void from_json(const nlohmann::ordered_json& j, GameDynamicData& r);

}  // namespace zorbin
