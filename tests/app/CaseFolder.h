#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zorbin::test {

// A folder of its own for one command-line case, under the system temporary folder, removed
// with everything in it (paths longer than PATH_MAX included).
class CaseFolder final {
public:
    explicit CaseFolder(std::string_view name);
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& relative) const { return _path / relative; }

    void Write(const std::string& relative, std::string_view bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    // Creates nested folders below `relative` until the absolute path is `length` bytes long
    // and returns that path: a folder that exists but in which nothing more can be named.
    std::string MakeDeepFolder(const std::string& relative, size_t length) const;

    // Removes a tree through file descriptors, so depth and path length do not matter.
    static void RemoveTree(const std::filesystem::path& path);

private:
    std::filesystem::path _path;
};

}  // namespace zorbin::test
