/*
 * Adds up the level counts of the worlds anew at each call; with no worlds both totals are 0.
 */
#include "game/data/GameStaticData.h"

namespace zorbin {

int GameStaticData::NumberOfTutorialLevels() const {
    int n = 0;
    for (const auto& w : _worlds) n += w.NumberOfTutorialLevels();
    return n;
}

int GameStaticData::NumberOfAllLevels() const {
    int n = 0;
    for (const auto& w : _worlds) n += w.NumberOfLevels();
    return n;
}

}  // namespace zorbin
