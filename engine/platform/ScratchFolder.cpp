/*
 * Gives a run its own folder and marks it as in use with a flock on the folder itself. Create
 * sweeps leftovers of the same prefix through RemoveStale, then makes and locks a new folder. The
 * object keeps the locked descriptor open until its destructor, and the kernel drops the lock when
 * a killed process loses its descriptors, which is what lets a later sweep recognise the
 * leftovers.
 */
#include "engine/platform/ScratchFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace zorbin {

namespace {

constexpr std::time_t kStaleAfterSeconds = 60;

}  // namespace

std::optional<std::filesystem::path> ScratchFolder::TemporaryFolder(std::string& error) {
    const char* env = std::getenv("TMPDIR");
    if (!env || !*env) return std::filesystem::path("/tmp");
    const std::string value = env;
    if (value[0] != '/') {
        error = "TMPDIR '" + value + "' is not an absolute path";
        return std::nullopt;
    }
    struct stat st {};
    // stat follows links, so a TMPDIR that is a link to a folder is accepted.
    if (::stat(value.c_str(), &st) != 0) {
        error = "TMPDIR '" + value + "' " + (errno == ENOENT ? std::string("does not exist") : std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "TMPDIR '" + value + "' is not a folder";
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

void ScratchFolder::RemoveStale(const std::filesystem::path& parent, const std::string& prefix) {
    DIR* dir = ::opendir(parent.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    // Names are collected first, so nothing is deleted from the folder while it is still being
    // read.
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    ::closedir(dir);
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        const std::filesystem::path path = parent / name;
        struct stat st {};
        // lstat does not follow links, so a link with a matching name fails the folder test and
        // its target is left alone.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (now - st.st_mtime < kStaleAfterSeconds) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        // The path may have been replaced between lstat and open. Device and inode must match, or
        // the owner and age checks were made on another folder.
        const bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
        // The lock is free only when the run that made the folder is gone.
        if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        ::close(fd);
    }
}

std::unique_ptr<ScratchFolder> ScratchFolder::Create(const std::string& prefix, std::string& error) {
    auto parent = TemporaryFolder(error);
    if (!parent) return nullptr;
    RemoveStale(*parent, prefix);
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real path afterwards.
    std::string templ = (*parent / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(templ.data())) {
        error = "cannot create one in " + parent->string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    const int lock = ::open(templ.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // The message is built before close and rmdir, which may change errno.
        error = "cannot lock " + templ + " (" + std::strerror(errno) + ")";
        if (lock >= 0) ::close(lock);
        ::rmdir(templ.c_str());
        return nullptr;
    }
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(templ, lock));
}

// Contents go before the lock is released, so another run's sweep cannot claim the folder halfway
// through.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
    ::close(_lock);
}

}  // namespace zorbin
