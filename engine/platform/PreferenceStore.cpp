#include "engine/platform/PreferenceStore.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Json.h"

namespace zorbin {

namespace {

std::string TimeStampForFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

std::unique_ptr<PreferenceStore>& PreferenceStore::SharedSlot() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

std::optional<std::filesystem::path>& PreferenceStore::SharedFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

PreferenceStore& PreferenceStore::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        const std::filesystem::path folder = SharedFolder() ? *SharedFolder() : DataFolder::Path();
        slot = std::make_unique<PreferenceStore>(folder / kFileName);
    }
    return *slot;
}

void PreferenceStore::ResetShared(std::optional<std::filesystem::path> folder) {
    SharedSlot().reset();
    SharedFolder() = std::move(folder);
}

PreferenceStore::PreferenceStore(std::filesystem::path filePath) : _path(std::move(filePath)) { Load(); }

PreferenceStore::~PreferenceStore() = default;

std::filesystem::path PreferenceStore::BackupPath() const {
    std::filesystem::path p = _path;
    p += ".bak";
    return p;
}

void PreferenceStore::Load() {
    std::string error;
    bool missing = false;
    if (auto bytes = FileIO::ReadFile(_path, FileIO::kDefaultMaxBytes, error, &missing)) {
        if (auto values = PreferenceFile::Decode(*bytes, error)) {
            _values = std::move(*values);
            _loadSource = LoadSourceEnum::Primary;
            return;
        }
    }
    _primaryUnreadable = !missing;
    const std::filesystem::path backup = BackupPath();
    std::string backupError;
    bool backupMissing = false;
    std::optional<PreferenceMap> values;
    if (auto bytes = FileIO::ReadFile(backup, FileIO::kDefaultMaxBytes, backupError, &backupMissing))
        values = PreferenceFile::Decode(*bytes, backupError);
    _backupUnreadable = !values && !backupMissing;
    if (missing && backupMissing) return;  // first start: nothing saved yet
    if (values) {
        Log::Warning("PreferenceStore: " + _path.string() + " cannot be read (" +
                     (missing ? std::string("missing") : error) + "); using the previous version " +
                     backup.string());
        _values = std::move(*values);
        _loadSource = LoadSourceEnum::Backup;
        return;
    }
    Log::Warning("PreferenceStore: " + _path.string() + " cannot be read (" +
                 (missing ? std::string("missing") : error) + ") and no previous version is readable (" +
                 (backupMissing ? std::string("missing") : backupError) + "); starting empty");
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (const auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    if (!Json::IsValidUtf8(key)) {
        Log::Warning("PreferenceStore: ignored a key that is not UTF-8");
        return;
    }
    auto it = _values.find(key);
    if (it == _values.end()) _values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    _dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

void PreferenceStore::MoveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".unreadable-" + TimeStampForFileName();
    std::string error;
    if (FileIO::Rename(path, aside, error))
        Log::Warning("PreferenceStore: kept the unreadable " + path.string() + " as " + aside.string());
    else if (errno != ENOENT)
        Log::Warning("PreferenceStore: " + error);
}

// Makes the backup name point at the current file before it is replaced. A hard link keeps the
// current name valid throughout; where links are refused the bytes are copied.
bool PreferenceStore::KeepBackup(std::string& error) {
    const std::filesystem::path backup = BackupPath();
    std::filesystem::path link = backup;
    link += ".tmp";
    ::unlink(link.c_str());
    if (::link(_path.c_str(), link.c_str()) != 0) {
        if (errno == ENOENT) return true;  // nothing saved yet
        std::string readError;
        auto bytes = FileIO::ReadFile(_path, FileIO::kDefaultMaxBytes, readError);
        if (!bytes) {
            error = readError;
            return false;
        }
        if (!FileIO::WriteAndSync(backup, *bytes, error)) return false;
        link = FileIO::TempPathFor(backup);
    }
    return FileIO::Rename(link, backup, error);
}

bool PreferenceStore::Save() {
    const std::filesystem::path folder = _path.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    const std::string bytes = PreferenceFile::Encode(_values);
    bool ok = !ec && FileIO::WriteAndSync(_path, bytes, error);
    if (ec) error = "cannot create " + folder.string() + ": " + ec.message();
    if (ok) {
        if (_backupUnreadable) {
            MoveAside(BackupPath());
            _backupUnreadable = false;
        }
        if (_primaryUnreadable) {
            MoveAside(_path);
            _primaryUnreadable = false;
        } else {
            ok = KeepBackup(error);
        }
    }
    if (ok) ok = FileIO::Rename(FileIO::TempPathFor(_path), _path, error);
    if (ok) ok = FileIO::SyncFolder(folder, error);
    if (!ok) {
        const std::filesystem::path tmp = FileIO::TempPathFor(_path);
        ::unlink(tmp.c_str());
        Log::Warning("PreferenceStore: could not save " + _path.string() + ": " + error);
        return false;
    }
    _dirty = false;
    return true;
}

bool PreferenceStore::SaveIfDirty() { return _dirty ? Save() : true; }

}  // namespace zorbin
