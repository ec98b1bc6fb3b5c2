#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PreferenceFile.h"

namespace zorbin {

// The key-value store of device preferences and saved progress: 32-bit ints, 32-bit floats and
// strings, one type per key. Setters change memory; Save() writes the one file in the data folder.
//
// Saving is crash-safe: the new file is written beside the old one and fsynced, the old one is kept
// as "<file>.bak" (a hard link, so the file name never points at nothing), the new one is renamed into
// place and the folder is fsynced. A file that cannot be read (damaged, truncated) falls back to the
// backup with a warning; the unreadable file is moved aside, not overwritten, at the next save.
// Main thread only.
class PreferenceStore final {
public:
    static constexpr const char* kFileName = "preferences.dat";

    enum class LoadSourceEnum { Fresh, Primary, Backup };

    // Opens the store kept in the given file (nothing is created until Save).
    explicit PreferenceStore(std::filesystem::path filePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The application's store, in DataFolder::Path(), opened at first use.
    static PreferenceStore& Shared();
    // Drops the shared store (unsaved changes are lost); the next Shared() opens it again, in the
    // given folder if one is given (tests point it at a temporary folder), else in the data folder.
    static void ResetShared(std::optional<std::filesystem::path> folder = std::nullopt);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store now. False (with a warning) when it could not be written; the values stay
    // in memory and the next Save tries again. Always false, without more warnings, when a file
    // of the store could not be read at load (see SavingOff).
    bool Save();
    // Saves only when something changed since the last load or save.
    bool SaveIfDirty();

    bool IsDirty() const { return _dirty; }
    // Empty, or why this session saves nothing.
    const std::string& SavingOff() const { return _savingOff; }
    LoadSourceEnum LoadSource() const { return _loadSource; }
    const std::filesystem::path& FilePath() const { return _path; }
    std::filesystem::path BackupPath() const;
    const PreferenceMap& Values() const { return _values; }

private:
    struct FileState;
    static FileState Examine(const std::filesystem::path& path);
    void Load();
    void Set(std::string_view key, PreferenceValue value);
    bool KeepBackup(std::string& error);
    bool MoveAside(const std::filesystem::path& path, std::string& error);
    bool ClearScratchName(const std::filesystem::path& path, std::string& error);

    std::filesystem::path _path;
    PreferenceMap _values;
    LoadSourceEnum _loadSource = LoadSourceEnum::Fresh;
    bool _dirty = false;
    // The file at _path (or at the backup path) was present but unreadable when loaded: it is moved
    // aside rather than overwritten or kept as the backup.
    bool _primaryUnreadable = false;
    bool _backupUnreadable = false;
    // Why nothing is saved this session: one of the files exists but could not be read (for lack
    // of permission, say), so its bytes are unknown and must not be replaced.
    std::string _savingOff;

    static std::unique_ptr<PreferenceStore>& SharedSlot();
    static std::optional<std::filesystem::path>& SharedFolder();
};

}  // namespace zorbin
