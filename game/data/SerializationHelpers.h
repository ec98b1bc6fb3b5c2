#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Base64.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/ProgressNrbf.h"

namespace zorbin {

// Binary save and load of records in MS-NRBF, for the records that have an NrbfRecord shape
// (GameDynamicData, GameCenterDynamicData, AchievementsDynamicData).
class SerializationHelpers final {
public:
    // The stream, or empty with the reason in error.
    template <class T>
    static std::optional<std::vector<std::uint8_t>> SerializeObject(const T& object, std::string& error) {
        return NrbfWriter::Write(NrbfRecord<T>::ToValue(object), ProgressNrbf::Schema(), error);
    }

    // The record, or empty for any failure (bad stream, another type).
    template <class T>
    static std::optional<T> DeserializeData(std::span<const std::uint8_t> bytes, std::string& error) {
        auto value = NrbfReader::Read(bytes, ProgressNrbf::Schema(), NrbfRecord<T>::kClassName, error);
        if (!value) return std::nullopt;
        return NrbfRecord<T>::FromValue(*value, error);
    }

    // Replaces the file at path (crash-safe: the old file stays until the new one is complete).
    template <class T>
    static bool SerializeObjectToFile(const std::filesystem::path& path, const T& object, std::string& error) {
        auto bytes = SerializeObject(object, error);
        if (!bytes) return false;
        return FileIO::WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                       error);
    }

    // Nothing for a missing file or any failure.
    template <class T>
    static std::optional<T> DeserializeDataFromFile(const std::filesystem::path& path, std::string& error) {
        auto bytes = FileIO::ReadFile(path, FileIO::kDefaultMaxBytes, error);
        if (!bytes) return std::nullopt;
        return DeserializeData<T>(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), error);
    }

    // The record's stream as Base64 text under a preference key.
    template <class T>
    static bool SerializeObjectToPreferences(std::string_view key, const T& object, std::string& error) {
        auto bytes = SerializeObject(object, error);
        if (!bytes) return false;
        PreferenceStore::Shared().SetString(key, Base64::Encode(*bytes));
        return true;
    }

    template <class T>
    static std::optional<T> DeserializeDataFromPreferences(std::string_view key, std::string& error) {
        PreferenceStore& store = PreferenceStore::Shared();
        if (!store.HasKey(key)) return std::nullopt;
        auto bytes = Base64::Decode(store.GetString(key));
        if (!bytes) {
            error = "not Base64";
            return std::nullopt;
        }
        return DeserializeData<T>(*bytes, error);
    }
};

}  // namespace zorbin
