/*
 * Keeps the player records behind owning pointers, with the number of the current one. Lookups
 * create what is missing, while Players() shows the raw slots, null ones included.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/PlayerDynamicData.h"

namespace zorbin {

// The root of the saved progress: one record per player (only player 0 is ever used).
class GameDynamicData final {
public:
    using PlayerSlots = std::vector<std::unique_ptr<PlayerDynamicData>>;

    GameDynamicData() = default;
    GameDynamicData(const GameDynamicData& other);
    GameDynamicData& operator=(const GameDynamicData& other);
    GameDynamicData(GameDynamicData&&) noexcept = default;
    GameDynamicData& operator=(GameDynamicData&&) noexcept = default;

    // Not const, because it can enlarge the array and create the record. The record stays at its
    // address when the array grows, but not when the root is assigned over.
    PlayerDynamicData& PlayerData(int playerNum);
    std::int32_t CurrentPlayerNum() const { return _currentPlayerNum; }
    PlayerDynamicData& CurrentPlayerData() { return PlayerData(_currentPlayerNum); }

    const PlayerSlots& Players() const { return _players; }

private:
    friend class ProgressJson;
    friend class ProgressNrbf;

    PlayerSlots _players;
    std::int32_t _currentPlayerNum = 0;
};

}  // namespace zorbin
