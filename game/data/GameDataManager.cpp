/*
 * Holds the authored game data and the player's progress in memory for the rest of the game. Both
 * are loaded in Awake, so the accessors have real data only after it. The setters change the
 * progress in memory only; it is written by Save, which also runs when the application pauses or
 * quits.
 */
#include "game/data/GameDataManager.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameStaticDataJson.h"
#include "game/data/ProgressStore.h"
#include "game/data/SerializationHelpers.h"

namespace zorbin {

void GameDataManager::Awake() {
    _gameStaticData = GameStaticDataJson::Load(kGameStaticDataFileName);
    _gameDynamicData = LoadGameDynamicData();
}

// A mobile system may end a paused application without a quit, so this can be the last chance to
// save. Resuming saves nothing.
void GameDataManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void GameDataManager::OnApplicationQuit() { Save(); }

// A bad number is logged and answered with a shared empty world, so the reference is valid in
// every case. The type needs its zorbin:: prefix because the method of the same name hides it
// inside the class.
const zorbin::WorldStaticData& GameDataManager::WorldStaticData(int worldNum) const {
    if (worldNum >= 0 && worldNum < NumberOfWorlds()) return _gameStaticData.Worlds()[static_cast<std::size_t>(worldNum)];
    Log::Error("GameDataManager: there is no authored world " + std::to_string(worldNum));
    static const zorbin::WorldStaticData none;
    return none;
}

const zorbin::LevelStaticData& GameDataManager::LevelStaticData(int worldNum, int levelNum) const {
    const auto& world = WorldStaticData(worldNum);
    if (levelNum >= 0 && levelNum < world.NumberOfLevels()) return world.Levels()[static_cast<std::size_t>(levelNum)];
    // For a bad world number WorldStaticData has already logged the error, so the level is
    // reported only when the world exists.
    if (worldNum >= 0 && worldNum < NumberOfWorlds())
        Log::Error("GameDataManager: there is no authored level " + std::to_string(levelNum) + " in world " +
                   std::to_string(worldNum));
    static const zorbin::LevelStaticData none;
    return none;
}

// Gives a reference into the held progress, so changes through it take effect at once.
WorldDynamicData& GameDataManager::WorldDynamicDataForCurrenctPlayer(int worldNum) {
    return _gameDynamicData.CurrentPlayerData().WorldData(worldNum);
}

// Gives a copy: a changed record must be handed back through SetLevelDynamicDataForCurrentPlayer
// or the change is lost.
LevelDynamicData GameDataManager::LevelDynamicDataForCurrentPlayer(int worldNum, int levelNum) {
    return WorldDynamicDataForCurrenctPlayer(worldNum).LevelData(levelNum);
}

LevelDynamicData GameDataManager::PresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum) {
    return WorldDynamicDataForCurrenctPlayer(worldNum).PresentedLevelData(levelNum);
}

void GameDataManager::SetLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum, const LevelDynamicData& record) {
    WorldDynamicDataForCurrenctPlayer(worldNum).SetLevelData(levelNum, record);
}

void GameDataManager::SetPresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum,
                                                                   const LevelDynamicData& record) {
    WorldDynamicDataForCurrenctPlayer(worldNum).SetPresentedLevelData(levelNum, record);
}

void GameDataManager::SetLastPlayedLevelForCurrentPlayer(int worldNum, int levelNum) {
    _gameDynamicData.CurrentPlayerData().SetLastPlayedLevel(worldNum, levelNum);
}

int GameDataManager::LastPlayedWorldNumForCurrentPlayer() { return _gameDynamicData.CurrentPlayerData().LastPlayedWorldNum(); }

int GameDataManager::LastPlayedLevelNumForCurrentPlayer() { return _gameDynamicData.CurrentPlayerData().LastPlayedLevelNum(); }

void GameDataManager::Save() { SaveGameDynamicData(_gameDynamicData); }

void GameDataManager::SaveGameDynamicData(const zorbin::GameDynamicData& root) { ProgressStore::SaveGameDynamicData(root); }

zorbin::GameDynamicData GameDataManager::LoadGameDynamicData() { return ProgressStore::LoadGameDynamicData(); }

void GameDataManager::ResetProgress() {
    // This empties the whole shared store, which also holds the player's choices from
    // ControlBindings.
    PreferenceStore::Shared().DeleteAll();
    _gameDynamicData = zorbin::GameDynamicData();
}

// Received progress replaces the held one as a whole; nothing is merged. Bytes that cannot be read
// leave the current progress in place. World references taken before a replacement must be fetched
// again.
void GameDataManager::HandleICloudSyncManagerDidReceiveNewDataEvent(std::span<const std::uint8_t> bytes) {
    std::string error;
    if (auto root = SerializationHelpers::DeserializeData<zorbin::GameDynamicData>(bytes, error))
        _gameDynamicData = std::move(*root);
}

}  // namespace zorbin
