#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zorbin {

// A fresh folder of one run under the temporary folder, removed with its contents when the
// object goes. Only a folder this object made is ever removed. The run holds a lock on its
// folder while it lives, so the folders of runs that were killed can be told from those of
// runs still going, and the next run removes them.
class ScratchFolder final {
public:
    // Makes "<temporary folder>/<prefix>XXXXXX" after removing stale folders of the same prefix.
    // Empty with `error` (one phrase: why not) when no folder can be made.
    static std::unique_ptr<ScratchFolder> Create(const std::string& prefix, std::string& error);

    // $TMPDIR when it is set and not empty, else /tmp; empty with `error` when it is not an
    // absolute path to an existing folder.
    static std::optional<std::filesystem::path> TemporaryFolder(std::string& error);

    // Removes folders "<prefix>*" of this user in `parent` that no live run holds and that have
    // not changed for a minute (a run that has just made its folder may not hold it yet).
    static void RemoveStale(const std::filesystem::path& parent, const std::string& prefix);

    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    ScratchFolder(std::filesystem::path path, int lock) : _path(std::move(path)), _lock(lock) {}

    std::filesystem::path _path;
    int _lock;
};

}  // namespace zorbin
