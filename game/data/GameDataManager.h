#pragma once

#include <cstdint>
#include <span>

#include "game/core/PersistentSingleton.h"
#include "game/data/GameDynamicData.h"
#include "game/data/GameStaticData.h"

namespace zorbin {

// Owns the game's data for the whole run: the authored tree (loaded once) and the progress
// (loaded when created, saved as JSON text in the preference store on pause, quit and Save).
class GameDataManager final : public PersistentSingleton<GameDataManager> {
public:
    static constexpr const char* kGameStaticDataFileName = "GameStaticData";
    static constexpr const char* kGameDynamicDataFileName = "GameDynamicData.dat";  // declared; unused
    static constexpr const char* kGameDynamicDataKey = "GameDynamicData";

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    const zorbin::GameStaticData& GameStaticData() const { return _gameStaticData; }
    zorbin::GameDynamicData& GameDynamicData() { return _gameDynamicData; }

    int NumberOfWorlds() const { return static_cast<int>(_gameStaticData.Worlds().size()); }
    // Numbers outside the authored arrays are a caller error: they log an error and give an
    // empty record instead of reading past the data.
    const zorbin::WorldStaticData& WorldStaticData(int worldNum) const;
    const zorbin::LevelStaticData& LevelStaticData(int worldNum, int levelNum) const;

    WorldDynamicData& WorldDynamicDataForCurrenctPlayer(int worldNum);
    LevelDynamicData LevelDynamicDataForCurrentPlayer(int worldNum, int levelNum);
    LevelDynamicData PresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum);
    void SetLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum, const LevelDynamicData& record);
    void SetPresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum, const LevelDynamicData& record);
    void SetLastPlayedLevelForCurrentPlayer(int worldNum, int levelNum);
    int LastPlayedWorldNumForCurrentPlayer();
    int LastPlayedLevelNumForCurrentPlayer();

    static LevelDynamicData MergeLevelDynamicData(const LevelDynamicData& data0, const LevelDynamicData& data1) {
        return LevelDynamicData::Merge(data0, data1);
    }

    // Writes the progress now.
    void Save();
    static void SaveGameDynamicData(const zorbin::GameDynamicData& root);
    static zorbin::GameDynamicData LoadGameDynamicData();

    // Takes the saved progress again, after something other than this manager (an import) wrote it.
    void ReloadProgress() { _gameDynamicData = LoadGameDynamicData(); }

    // Deletes every preference key (progress, settings, flags) and starts from an empty root,
    // written at the next save.
    void ResetProgress();

    // Progress received from the cloud as an MS-NRBF stream replaces the progress in use (no merge,
    // no save); anything unreadable changes nothing. Not subscribed to the cloud sync.
    void HandleICloudSyncManagerDidReceiveNewDataEvent(std::span<const std::uint8_t> bytes);

private:
    zorbin::GameStaticData _gameStaticData;
    zorbin::GameDynamicData _gameDynamicData;
};

}  // namespace zorbin
