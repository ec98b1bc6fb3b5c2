#pragma once

#include <optional>
#include <string>

#include "engine/platform/Nrbf.h"
#include "game/data/AchievementsDynamicData.h"
#include "game/data/GameCenterDynamicData.h"
#include "game/data/GameDynamicData.h"

namespace zorbin {

// The MS-NRBF shapes of the records kept in binary form: the progress tree (cloud payload), the
// leaderboard service cache and the achievement record. Classes are recorded under their own names
// in the game library "Assembly-CSharp"; maps are recorded as .NET writes a Dictionary (Version,
// Comparer, HashSize, KeyValuePairs of inline KeyValuePair structs).
class ProgressNrbf final {
public:
    static constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static const NrbfSchema& Schema();

    static NrbfValue ToValue(const GameDynamicData& root);
    static NrbfValue ToValue(const GameCenterDynamicData& record);
    static NrbfValue ToValue(const AchievementsDynamicData& record);

    // The record, or empty with the reason in error (a null where a record must be, an objective
    // array without three entries, arrays longer than the progress limits).
    static std::optional<GameDynamicData> GameDynamicDataFromValue(const NrbfValue& value, std::string& error);
    static std::optional<GameCenterDynamicData> GameCenterDynamicDataFromValue(const NrbfValue& value,
                                                                               std::string& error);
    static std::optional<AchievementsDynamicData> AchievementsDynamicDataFromValue(const NrbfValue& value,
                                                                                   std::string& error);
};

// Which root class a record type is stored as, and how it converts; used by SerializationHelpers.
template <class T>
struct NrbfRecord;

template <>
struct NrbfRecord<GameDynamicData> {
    static constexpr const char* kClassName = "GameDynamicData";
    static NrbfValue ToValue(const GameDynamicData& r) { return ProgressNrbf::ToValue(r); }
    static std::optional<GameDynamicData> FromValue(const NrbfValue& v, std::string& error) {
        return ProgressNrbf::GameDynamicDataFromValue(v, error);
    }
};

template <>
struct NrbfRecord<GameCenterDynamicData> {
    static constexpr const char* kClassName = "GameCenterDynamicData";
    static NrbfValue ToValue(const GameCenterDynamicData& r) { return ProgressNrbf::ToValue(r); }
    static std::optional<GameCenterDynamicData> FromValue(const NrbfValue& v, std::string& error) {
        return ProgressNrbf::GameCenterDynamicDataFromValue(v, error);
    }
};

template <>
struct NrbfRecord<AchievementsDynamicData> {
    static constexpr const char* kClassName = "AchievementsDynamicData";
    static NrbfValue ToValue(const AchievementsDynamicData& r) { return ProgressNrbf::ToValue(r); }
    static std::optional<AchievementsDynamicData> FromValue(const NrbfValue& v, std::string& error) {
        return ProgressNrbf::AchievementsDynamicDataFromValue(v, error);
    }
};

}  // namespace zorbin
