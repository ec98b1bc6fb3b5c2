/*
 * Keeps two level arrays, actual and presented, and sends each read and write by level number
 * through Slot, which grows the array and fills the slot first. A read can therefore change the
 * array, which is why the getters are not const. The counting methods walk the arrays as they are
 * and skip empty slots.
 */
#include "game/data/WorldDynamicData.h"

#include <algorithm>

#include "game/core/ArrayHelpers.h"

namespace zorbin {

namespace {

int CountFinished(const WorldDynamicData::LevelSlots& slots) {
    return static_cast<int>(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s && s->IsFinished(); }));
}

int CountObjectives(const WorldDynamicData::LevelSlots& slots) {
    int n = 0;
    for (const auto& s : slots)
        if (s) n += s->NumberOfCompletedObjectives();
    return n;
}

}  // namespace

// The reference is good only until the same array grows again, so the callers here copy from or
// into it at once.
LevelDynamicData& WorldDynamicData::Slot(LevelSlots& slots, int levelNum) {
    // A negative number is a caller error; it reads and writes a scratch record rather than memory
    // outside the array.
    if (levelNum < 0) {
        static LevelDynamicData scratch;
        // Reset on each call, so nothing written through one negative number shows up in a later
        // read.
        scratch = LevelDynamicData();
        return scratch;
    }
    // Level 3 asks for 20 slots, level 25 for 26. The array is moved through the helper and back,
    // which spares copying the records.
    slots = ArrayHelpers::CreateOrEnlargeArray<std::optional<LevelDynamicData>>(
        std::optional<LevelSlots>(std::move(slots)), std::max(levelNum + 1, kDefaultNumberOfLevels));
    auto& slot = slots[static_cast<std::size_t>(levelNum)];
    if (!slot) slot.emplace();
    return *slot;
}

LevelDynamicData WorldDynamicData::LevelData(int levelNum) { return Slot(_levelsData, levelNum); }

LevelDynamicData WorldDynamicData::PresentedLevelData(int levelNum) { return Slot(_presentedLevelsData, levelNum); }

void WorldDynamicData::SetLevelData(int levelNum, const LevelDynamicData& record) { Slot(_levelsData, levelNum) = record; }

void WorldDynamicData::SetPresentedLevelData(int levelNum, const LevelDynamicData& record) {
    Slot(_presentedLevelsData, levelNum) = record;
}

int WorldDynamicData::NumberOfFinishedLevels() const { return CountFinished(_levelsData); }
int WorldDynamicData::NumberOfPresentedFinishedLevels() const { return CountFinished(_presentedLevelsData); }
int WorldDynamicData::NumberOfCompletedObjectives() const { return CountObjectives(_levelsData); }
int WorldDynamicData::NumberOfPresentedCompletedObjectives() const { return CountObjectives(_presentedLevelsData); }

}  // namespace zorbin
