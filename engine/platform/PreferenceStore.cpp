/*
 * Keeps preferences in memory and saves them as a primary file with one backup of the version
 * before it. The constructor loads at once: Load examines both files, takes the values of the
 * primary or else of the backup, and notes in _primaryUnreadable, _backupUnreadable and _savingOff
 * what a later Save has to respect. Setters and deletions change only the map and set _dirty;
 * nothing reaches the disk until Save. Save writes a temporary file first, then secures or moves
 * aside the old files, and finally renames the new one into place.
 */
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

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

// In UTC and exact to the second, so two calls within a second give the same text; MoveAside deals
// with that.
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

// The folder given to ResetShared; while it is empty, Shared uses DataFolder::Path().
std::optional<std::filesystem::path>& PreferenceStore::SharedFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

PreferenceStore& PreferenceStore::Shared() {
    auto& slot = SharedSlot();
    // Created at first use, which reads both files; later calls return the same store until
    // ResetShared.
    if (!slot) {
        const std::filesystem::path folder = SharedFolder() ? *SharedFolder() : DataFolder::Path();
        slot = std::make_unique<PreferenceStore>(folder / kFileName);
    }
    return *slot;
}

// Destroys the shared store: references from Shared() become invalid and unsaved changes are lost,
// as the destructor writes nothing. The next Shared() loads afresh from the given folder.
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

// How one of the two files was found at load.
struct PreferenceStore::FileState {
    // Damaged means the name is taken but its content is of no use, so Save may move it aside.
    // Unreadable means that reading failed, which turns saving off.
    enum class Kind { Missing, Good, Damaged, Unreadable };
    Kind kind = Kind::Missing;
    PreferenceMap values;
    std::string reason;
};

PreferenceStore::FileState PreferenceStore::Examine(const std::filesystem::path& path) {
    using Status = FileIO::ReadResult::Status;
    FileState state;
    FileIO::ReadResult read = FileIO::Read(path);
    switch (read.status) {
        case Status::Missing: state.reason = "missing"; return state;
        case Status::Failed:
            // The bytes are unknown, not damaged: the file may be the only good copy.
            state.kind = FileState::Kind::Unreadable;
            state.reason = std::strerror(read.errorNumber);
            return state;
        case Status::NotRegularFile:
        case Status::TooLarge:
            state.kind = FileState::Kind::Damaged;
            state.reason = read.error;
            return state;
        case Status::Ok: break;
    }
    if (auto values = PreferenceFile::Decode(read.bytes, state.reason)) {
        state.kind = FileState::Kind::Good;
        state.values = std::move(*values);
    } else {
        state.kind = FileState::Kind::Damaged;
    }
    return state;
}

void PreferenceStore::Load() {
    using Kind = FileState::Kind;
    const std::filesystem::path backup = BackupPath();
    FileState primary = Examine(_path);
    FileState previous = Examine(backup);
    // Despite their names, these two flags record Kind::Damaged; Kind::Unreadable ends up in
    // _savingOff instead.
    _primaryUnreadable = primary.kind == Kind::Damaged;
    _backupUnreadable = previous.kind == Kind::Damaged;
    const std::pair<const std::filesystem::path*, const FileState*> both[] = {{&_path, &primary}, {&backup, &previous}};
    for (const auto& [file, state] : both) {
        // The first unreadable file, primary before backup, supplies the reason and the single
        // warning.
        if (state->kind != Kind::Unreadable || !_savingOff.empty()) continue;
        _savingOff = file->string() + " cannot be read (" + state->reason + ")";
        Log::Warning("PreferenceStore: " + _savingOff + "; nothing is saved this session, so that it is not replaced");
    }
    // A good primary is used even if the backup could not be read; only saving stays off then.
    if (primary.kind == Kind::Good) {
        _values = std::move(primary.values);
        _loadSource = LoadSourceEnum::Primary;
        return;
    }
    if (primary.kind == Kind::Missing && previous.kind == Kind::Missing) return;  // first start: nothing saved yet
    // This also covers a missing primary, for instance when the program stopped after Save had
    // moved a damaged one aside but before the new file was renamed in.
    if (previous.kind == Kind::Good) {
        _values = std::move(previous.values);
        _loadSource = LoadSourceEnum::Backup;
    }
    if (!_savingOff.empty()) return;  // told above
    if (previous.kind == Kind::Good) {
        Log::Warning("PreferenceStore: " + _path.string() + " cannot be read (" + primary.reason +
                     "); using the previous version " + backup.string());
        return;
    }
    Log::Warning("PreferenceStore: " + _path.string() + " cannot be read (" + primary.reason +
                 ") and no previous version is readable (" + previous.reason + "); starting empty");
}

// A value of another type counts as absent and is not converted: after SetFloat, GetInt on the
// same key gives the default. The other getters follow the same rule.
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
    // Encode stores keys as JSON text, which has to be UTF-8. String values need no such check,
    // because it writes those that are not UTF-8 as Base64.
    if (!Json::IsValidUtf8(key)) {
        Log::Warning("PreferenceStore: ignored a key that is not UTF-8");
        return;
    }
    // A key holds one value, so setting it again replaces the old one even if the type differs.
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
    // Deleting an absent key does not set _dirty, so it causes no save.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void PreferenceStore::DeleteAll() {
    _values.clear();
    _dirty = true;
}

bool PreferenceStore::MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::filesystem::path aside = path.string() + ".unreadable-" + TimeStampForFileName();
    // Never over an earlier one: two moved aside within a second keep both.
    std::filesystem::path target = aside;
    for (int n = 1;; ++n) {
        // RENAME_NOREPLACE makes the test for an existing target and the move a single step. A
        // path that does not exist needs no moving and counts as success.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) break;
        if (errno == ENOENT) return true;
        // Tries the plain name and then .1 to .100, and gives up when all 101 are taken.
        if (errno != EEXIST || n > 100) {
            error = "cannot move " + path.string() + " aside: " + std::strerror(errno);
            return false;
        }
        target = aside.string() + "." + std::to_string(n);
    }
    Log::Warning("PreferenceStore: kept the unreadable " + path.string() + " as " + target.string());
    return true;
}

// The names a save writes through hold nothing of value: a leftover regular file is replaced,
// anything else (a folder, a link) is moved aside so that it cannot block the save.
bool PreferenceStore::ClearScratchName(const std::filesystem::path& path, std::string& error) {
    struct stat st {};
    // lstat looks at a link itself and not at its target. If it fails, the name is taken as free,
    // and real trouble is left to the write that follows.
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
    return MoveAside(path, error);
}

// Makes the backup name point at the current file before it is replaced. A hard link keeps the
// current name valid throughout; where links are refused the bytes are copied.
bool PreferenceStore::KeepBackup(std::string& error) {
    const std::filesystem::path backup = BackupPath();
    std::filesystem::path link = backup;
    // Save builds this same name to clear it beforehand, so the two have to change together.
    // link() refuses a name that exists, hence the unlink before it.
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
        // The copied bytes wait under the temporary name of the backup, so the rename has to start
        // from there and not from the link.
        link = FileIO::TempPathFor(backup);
    }
    return FileIO::Rename(link, backup, error);
}

bool PreferenceStore::Save() {
    // Told once at load; a file that cannot be read may hold the only good copy.
    if (!_savingOff.empty()) return false;
    const std::filesystem::path folder = _path.parent_path();
    const std::filesystem::path tmp = FileIO::TempPathFor(_path);
    std::filesystem::path backupLink = BackupPath();
    backupLink += ".tmp";
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string error;
    bool ok = !ec;
    if (ec) error = "cannot create " + folder.string() + ": " + ec.message();
    if (ok) ok = ClearScratchName(tmp, error) && ClearScratchName(backupLink, error);
    // The new content is written out in full under the temporary name before the primary or the
    // backup is touched.
    if (ok) ok = FileIO::WriteAndSync(_path, PreferenceFile::Encode(_values), error);
    // The flag is cleared as soon as the damaged file is out of the way, so a retry after a later
    // failure does not move a good file aside.
    if (ok && _backupUnreadable) {
        ok = MoveAside(BackupPath(), error);
        if (ok) _backupUnreadable = false;
    }
    // A damaged primary must not become the backup, which may be the only good version, so
    // KeepBackup is skipped in this case.
    if (ok && _primaryUnreadable) {
        ok = MoveAside(_path, error);
        if (ok) _primaryUnreadable = false;
    } else if (ok) {
        ok = KeepBackup(error);
    }
    if (ok) ok = FileIO::Rename(tmp, _path, error);
    // On POSIX systems a rename is sure to outlast a power cut only once its folder has been
    // synced too.
    if (ok) ok = FileIO::SyncFolder(folder, error);
    // _dirty keeps its value after a failure, so SaveIfDirty tries again at its next call.
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Warning("PreferenceStore: could not save " + _path.string() + ": " + error);
        return false;
    }
    _dirty = false;
    return true;
}

// Having nothing to save counts as success.
bool PreferenceStore::SaveIfDirty() { return _dirty ? Save() : true; }

}  // namespace zorbin
