#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameStaticData.h"

namespace zorbin {

// Reads the authored tree from its JSON text (content/GameStaticData.json): an object with
// "_version" and "_worlds", each world "_name" and "_levels", each level the members named after
// the fields of LevelStaticData. Missing members keep their defaults; a member of the wrong type
// makes the whole text unreadable.
class GameStaticDataJson final {
public:
    static constexpr const char* kResourceName = "GameStaticData";

    static std::optional<GameStaticData> FromText(std::string_view text, std::string& error);

    // Loads the resource; empty data with a warning when it is missing or unreadable.
    static GameStaticData Load(std::string_view resourceName = kResourceName);
};

}  // namespace zorbin
