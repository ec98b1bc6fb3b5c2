/*
 * Copies the progress root deeply and hands out player records, growing the slot array on demand,
 * so a mere lookup can change the root.
 */
#include "game/data/GameDynamicData.h"

#include "game/core/ArrayHelpers.h"

namespace zorbin {

GameDynamicData::GameDynamicData(const GameDynamicData& other) : _currentPlayerNum(other._currentPlayerNum) {
    _players.reserve(other._players.size());
    for (const auto& p : other._players) _players.push_back(p ? std::make_unique<PlayerDynamicData>(*p) : nullptr);
}

GameDynamicData& GameDynamicData::operator=(const GameDynamicData& other) {
    // Copies into a temporary and move-assigns that, so a throw while copying leaves this root as
    // it was.
    if (this != &other) *this = GameDynamicData(other);
    return *this;
}

PlayerDynamicData& GameDynamicData::PlayerData(int playerNum) {
    if (playerNum < 0) {  // caller error: a scratch record, never memory outside the array
        static PlayerDynamicData scratch;
        scratch = PlayerDynamicData();
        return scratch;
    }
    // Index playerNum needs playerNum + 1 slots, so player 2 needs three; only the requested slot
    // is filled below.
    _players = ArrayHelpers::CreateOrEnlargeArray<std::unique_ptr<PlayerDynamicData>>(
        std::optional<PlayerSlots>(std::move(_players)), playerNum + 1);
    auto& slot = _players[static_cast<std::size_t>(playerNum)];
    if (!slot) slot = std::make_unique<PlayerDynamicData>();
    return *slot;
}

}  // namespace zorbin
