#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/WorldStaticData.h"

namespace zorbin {

// The authored tree of worlds and levels, loaded once from the resource "GameStaticData".
class GameStaticData final {
public:
    GameStaticData() = default;
    explicit GameStaticData(std::vector<WorldStaticData> worlds, std::string version = "1.0")
        : _version(std::move(version)), _worlds(std::move(worlds)) {}

    const std::string& Version() const { return _version; }
    const std::vector<WorldStaticData>& Worlds() const { return _worlds; }
    int NumberOfTutorialLevels() const;
    int NumberOfAllLevels() const;

private:
    friend class GameStaticDataJson;

    std::string _version = "1.0";
    std::vector<WorldStaticData> _worlds;
};

}  // namespace zorbin
