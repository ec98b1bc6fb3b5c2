/*
 * Builds new level records from old ones and compares them. The With builders copy a record and
 * change just the named fields, while Merge combines two records field by field. Equals and
 * GetHashCode must look at the same fields, so that equal records hash alike.
 */
#include "game/data/LevelDynamicData.h"

#include <algorithm>

namespace zorbin {

namespace {
using O = LevelDynamicData::ObjectiveEnum;
}

int LevelDynamicData::NumberOfCompletedObjectives() const {
    return static_cast<int>(std::count(_objectives.begin(), _objectives.end(), true));
}

// Ignores the no-switch flag itself, so this stays true after that objective has been won.
bool LevelDynamicData::CanCompleteNoColorSwitchObjective() const {
    return Objective(O::Coins) && Objective(O::Crystals) && _finished;
}

// Changes the flag alone; progress and time keep their old values.
LevelDynamicData LevelDynamicData::LevelDynamicDataWithFinished(const LevelDynamicData& r, bool finished) {
    LevelDynamicData out = r;
    out._finished = finished;
    return out;
}

LevelDynamicData LevelDynamicData::LevelDynamicDataWithProgressAndFinished(const LevelDynamicData& r, float progress,
                                                                           bool finished) {
    LevelDynamicData out = r;
    out._progress = progress;
    out._finished = finished;
    return out;
}

LevelDynamicData LevelDynamicData::LevelDynamicDataWithCoinsObjective(const LevelDynamicData& r, bool coins) {
    LevelDynamicData out = r;
    out._objectives[static_cast<std::size_t>(O::Coins)] = coins;
    return out;
}

LevelDynamicData LevelDynamicData::LevelDynamicDataWithCrystalsObjective(const LevelDynamicData& r, bool crystals) {
    LevelDynamicData out = r;
    out._objectives[static_cast<std::size_t>(O::Crystals)] = crystals;
    return out;
}

LevelDynamicData LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(const LevelDynamicData& r,
                                                                              bool noColorSwitch) {
    LevelDynamicData out = r;
    out._objectives[static_cast<std::size_t>(O::NoColorSwitch)] = noColorSwitch;
    return out;
}

LevelDynamicData LevelDynamicData::Merge(const LevelDynamicData& a, const LevelDynamicData& b) {
    // Only a finished record's time counts, or the 0 of an unfinished one would win the minimum.
    // Finished at 42.5 with unfinished at 0 keeps 42.5, finished at 42.5 and 40 gives 40, and none
    // finished gives 0.
    float time = 0.0f;
    if (a._finished && b._finished) time = std::min(a._time, b._time);
    else if (a._finished) time = a._time;
    else if (b._finished) time = b._time;
    // Objectives add up across attempts: coins from one and crystals from the other give a record
    // with both.
    return LevelDynamicData(a._finished || b._finished, std::max(a._progress, b._progress),
                            a.Objective(O::Coins) || b.Objective(O::Coins),
                            a.Objective(O::Crystals) || b.Objective(O::Crystals),
                            a.Objective(O::NoColorSwitch) || b.Objective(O::NoColorSwitch), time);
}

bool LevelDynamicData::Equals(const LevelDynamicData& other) const {
    // Two unfinished records at progress 0.5 are equal here even if only one has the coins.
    if (!_finished && !other._finished) return _progress == other._progress;
    if (_finished != other._finished) return false;
    return _time == other._time && _objectives == other._objectives;
}

std::size_t LevelDynamicData::GetHashCode() const {
    if (!_finished) return std::hash<float>{}(_progress);
    std::size_t h = std::hash<float>{}(_time);
    // XOR ignores position, so coins alone and crystals alone hash alike for the same time; Equals
    // still tells them apart.
    for (bool o : _objectives) h ^= std::hash<bool>{}(o);
    return h;
}

}  // namespace zorbin
