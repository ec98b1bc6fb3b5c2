/*
 * Counts a world's tutorial levels by scanning its level list anew on each call.
 */
#include "game/data/WorldStaticData.h"

#include <algorithm>

namespace zorbin {

int WorldStaticData::NumberOfTutorialLevels() const {
    return static_cast<int>(std::count_if(_levels.begin(), _levels.end(), [](const LevelStaticData& l) { return l.IsTutorial(); }));
}

}  // namespace zorbin
