/*
 * Gives a test case a private temporary folder, small helpers to fill and inspect it, and a
 * removal that copes with very deep trees. Creation and deletion of deep folders both step from
 * one directory descriptor to the next and name a single entry at a time, so the length of the
 * full path never reaches a system call there.
 */
#include "tests/app/CaseFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zorbin::test {

namespace {

void RemoveAt(int parent, const char* name) {
    if (::unlinkat(parent, name, 0) == 0) return;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, 0700);
    if (DIR* dir = ::fdopendir(fd)) {
        // The names are collected before anything is deleted, since removing entries during
        // readdir leaves it open which ones it still returns.
        std::vector<std::string> names;
        while (dirent* e = ::readdir(dir)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        for (const auto& n : names) RemoveAt(::dirfd(dir), n.c_str());
        ::closedir(dir);
    } else {
        ::close(fd);
    }
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

}  // namespace

CaseFolder::CaseFolder(std::string_view name) {
    std::string templ = (std::filesystem::temp_directory_path() / ("zorbin-case-" + std::string(name) + "-XXXXXX")).string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    _path = templ;
    // Reachable by "nobody" too, for the cases that drop privileges.
    ::chmod(_path.c_str(), 0777);
}

CaseFolder::~CaseFolder() { RemoveTree(_path); }

void CaseFolder::RemoveTree(const std::filesystem::path& path) {
    RemoveAt(AT_FDCWD, path.c_str());
}

void CaseFolder::Write(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path p = _path / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CaseFolder::Read(const std::string& relative) const {
    std::ifstream in(_path / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool CaseFolder::Exists(const std::string& relative) const {
    std::error_code ec;
    // symlink_status does not follow the last link, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(_path / relative, ec));
}

std::string CaseFolder::MakeDeepFolder(const std::string& relative, size_t length) const {
    std::filesystem::create_directories(_path / relative);
    std::string path = (_path / relative).string();
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd >= 0 && path.size() + 1 < length) {
        // Each round adds a slash and up to 200 characters: from 30 bytes towards 4080, twenty
        // rounds reach 4050 and a last name of 29 completes it. A folder that is already there is
        // simply entered, so a repeated call returns the same path.
        const std::string name(std::min<size_t>(200, length - path.size() - 1), 'd');
        ::mkdirat(fd, name.c_str(), 0777);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += "/" + name;
    }
    if (fd >= 0) ::close(fd);
    return path;
}

}  // namespace zorbin::test
