/*
 * Keeps a player's world records in an array indexed by world number, with deep copies and growth
 * on demand. WorldData makes the slot and the record it is asked for, while the counting methods
 * sum over the records that exist and skip empty slots, so they never create one.
 */
#include "game/data/PlayerDynamicData.h"

#include "game/core/ArrayHelpers.h"

namespace zorbin {

PlayerDynamicData::PlayerDynamicData(const PlayerDynamicData& other)
    : _lastPlayedLevelNum(other._lastPlayedLevelNum),
      _lastPlayedWorldNum(other._lastPlayedWorldNum),
      _speedUpPickupsHintWasShown(other._speedUpPickupsHintWasShown),
      _lateColorSwitchHintWasShown(other._lateColorSwitchHintWasShown),
      _firstGameStart(other._firstGameStart) {
    _worlds.reserve(other._worlds.size());
    for (const auto& w : other._worlds) _worlds.push_back(w ? std::make_unique<WorldDynamicData>(*w) : nullptr);
}

PlayerDynamicData& PlayerDynamicData::operator=(const PlayerDynamicData& other) {
    // The copy is built first and then moved in, so a failed allocation leaves this player as it
    // was.
    if (this != &other) *this = PlayerDynamicData(other);
    return *this;
}

WorldDynamicData& PlayerDynamicData::WorldData(int worldNum) {
    if (worldNum < 0) {  // caller error: a scratch record, never memory outside the array
        static WorldDynamicData scratch;
        scratch = WorldDynamicData();
        return scratch;
    }
    // Index worldNum needs worldNum + 1 slots: asking for world 4 on an empty array gives five
    // slots, and only slot 4 gets a record.
    _worlds = ArrayHelpers::CreateOrEnlargeArray<std::unique_ptr<WorldDynamicData>>(
        std::optional<WorldSlots>(std::move(_worlds)), worldNum + 1);
    auto& slot = _worlds[static_cast<std::size_t>(worldNum)];
    if (!slot) slot = std::make_unique<WorldDynamicData>();
    return *slot;
}

int PlayerDynamicData::NumberOfFinishedLevels() const {
    int n = 0;
    for (const auto& w : _worlds)
        if (w) n += w->NumberOfFinishedLevels();
    return n;
}

int PlayerDynamicData::NumberOfCompletedObjectives() const {
    int n = 0;
    for (const auto& w : _worlds)
        if (w) n += w->NumberOfCompletedObjectives();
    return n;
}

int PlayerDynamicData::NumberOfPresentedCompletedObjectives() const {
    int n = 0;
    for (const auto& w : _worlds)
        if (w) n += w->NumberOfPresentedCompletedObjectives();
    return n;
}

}  // namespace zorbin
