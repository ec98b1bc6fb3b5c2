/*
 * Holds a world's levels and name, set through the constructor or by the friend
 * GameStaticDataJson; the public methods only read.
 */
#pragma once

#include <string>
#include <vector>

#include "game/data/LevelStaticData.h"

namespace zorbin {

// One authored world: its levels in play order (index = level number).
class WorldStaticData final {
public:
    WorldStaticData() = default;
    WorldStaticData(std::vector<LevelStaticData> levels, std::string name)
        : _levels(std::move(levels)), _name(std::move(name)) {}

    // Refers to the world's own list, so it must not be used after the world is gone.
    const std::vector<LevelStaticData>& Levels() const { return _levels; }
    const std::string& Name() const { return _name; }
    int NumberOfLevels() const { return static_cast<int>(_levels.size()); }
    int NumberOfTutorialLevels() const;

private:
    friend class GameStaticDataJson;

    std::vector<LevelStaticData> _levels;
    std::string _name;
};

}  // namespace zorbin
