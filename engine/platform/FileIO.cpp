/*
 * Reads whole files with a size limit and replaces files through a temporary sibling. ReadFile
 * reduces the detailed result of Read to an optional. WriteAtomically runs WriteAndSync, Rename
 * and SyncFolder in that order, because the data must reach the disk before the real name points
 * to it. TempPathFor ties the steps together: writer and renamer both derive the temporary name
 * from it.
 */
#include "engine/platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorbin {

namespace {

void SetError(std::string& error, const std::string& what, const std::filesystem::path& path, int err) {
    error = what + " " + path.string() + ": " + std::strerror(err);
}

// Owns one descriptor and closes it on every return path; a negative value means there is nothing
// to close. Copies are forbidden because two owners would close the same number twice.
class Fd final {
public:
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return _fd; }
    int Release() {
        int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    int _fd;
};

}  // namespace

// Appends to the full name, so "save.json" becomes "save.json.tmp". Staying in the same folder
// matters because rename cannot cross file systems.
std::filesystem::path FileIO::TempPathFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

FileIO::ReadResult FileIO::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult r;
    // Fills the shared r and returns a copy, so it serves as a return value or, in the read loop,
    // for its effect on r alone.
    const auto fail = [&](ReadResult::Status status, const char* what, int err) {
        r.status = status;
        r.errorNumber = err;
        SetError(r.error, what, path, err);
        return r;
    };
    // A path through a file names nothing that could exist: missing, like a missing name.
    const auto failedOpen = [&](int err) {
        return fail(err == ENOENT || err == ENOTDIR ? ReadResult::Status::Missing : ReadResult::Status::Failed, "cannot open", err);
    };
    // The type is looked at before the file is opened: opening a FIFO waits for a writer.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failedOpen(errno);
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadResult::Status::NotRegularFile;
        r.error = path.string() + " is not a regular file";
        return r;
    }
    // Non-blocking too, in case the name was swapped for a FIFO in between.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) return failedOpen(errno);
    // Type and size are taken again from the open descriptor, since the name may lead to a
    // different file by now.
    if (::fstat(fd.Get(), &st) != 0) return fail(ReadResult::Status::Failed, "cannot stat", errno);
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadResult::Status::NotRegularFile;
        r.error = path.string() + " is not a regular file";
        return r;
    }
    const auto tooLarge = [&](const std::string& why) {
        r.status = ReadResult::Status::TooLarge;
        r.error = path.string() + " is too large" + why;
        r.bytes.clear();
        return r;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge(" (" + std::to_string(st.st_size) + " bytes)");
    std::string& bytes = r.bytes;
    // The reported size is only a first guess for the buffer. `done` counts the bytes really read,
    // and the buffer is cut to it at the end.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // With a limit of 10000 and a file of 100 bytes, the buffer grows to 4196 once it is full, the
    // next read returns 0, and the result is cut back to 100.
    while (true) {
        if (done == bytes.size()) {
            // The file may have grown since fstat; read on, within the limit.
            if (bytes.size() >= maxBytes) {
                // At the limit the buffer may not grow, so one extra byte tells a file of exactly
                // maxBytes from a longer one.
                char probe;
                if (::read(fd.Get(), &probe, 1) > 0) return tooLarge("");
                break;
            }
            bytes.resize(std::min(maxBytes, bytes.size() + 4096));
        }
        ssize_t n = ::read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR) continue;
            fail(ReadResult::Status::Failed, "cannot read", errno);
            bytes.clear();
            return r;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return r;
}

// maxBytes must be the limit that was given to Read, since the result does not carry it. 16777216
// prints as "16 MiB" and 1000 as "1000 bytes". A missing file leaves `why` empty, and the brackets
// are dropped.
std::string FileIO::CannotRead(const std::string& path, const ReadResult& result, std::size_t maxBytes) {
    using Status = ReadResult::Status;
    std::string why;
    if (result.status == Status::NotRegularFile) why = "not a regular file";
    else if (result.status == Status::TooLarge)
        why = maxBytes % (1u << 20) == 0 ? "larger than " + std::to_string(maxBytes >> 20) + " MiB"
                                          : "larger than " + std::to_string(maxBytes) + " bytes";
    else if (result.status == Status::Failed) why = std::strerror(result.errorNumber);
    return path + ": cannot be read" + (why.empty() ? "" : " (" + why + ")");
}

std::optional<std::string> FileIO::ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                            std::string& error, bool* missing) {
    ReadResult r = Read(path, maxBytes);
    // Written on every call, so a caller's old value never survives.
    if (missing) *missing = r.status == ReadResult::Status::Missing;
    if (r.status != ReadResult::Status::Ok) {
        error = std::move(r.error);
        return std::nullopt;
    }
    return std::move(r.bytes);
}

bool FileIO::WriteAndSync(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    const std::filesystem::path tmp = TempPathFor(path);
    // O_TRUNC lets a temporary file left by an interrupted write be reused. A newly created one is
    // readable and writable by its owner only, and the rename carries that mode to the final name.
    Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        SetError(error, "cannot create", tmp, errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept only part of the data, so the loop continues from `done`.
        ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before unlink, which could overwrite errno.
            SetError(error, "cannot write", tmp, errno);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Without this, a crash after the rename could leave the real name on incomplete data.
    if (::fsync(fd.Get()) != 0) {
        SetError(error, "cannot sync", tmp, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Closed by hand because close can still report a write error, which the destructor would
    // ignore. Release comes first so that the descriptor is not closed twice.
    if (::close(fd.Release()) != 0) {
        SetError(error, "cannot close", tmp, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool FileIO::SyncFolder(const std::filesystem::path& folder, std::string& error) {
    // The parent of a bare name such as "save.json" is empty and means the working directory.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        SetError(error, "cannot open folder", dir, errno);
        return false;
    }
    // Some file systems refuse fsync on folders; the rename is still ordered after the data.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL && errno != EROFS) {
        SetError(error, "cannot sync folder", dir, errno);
        return false;
    }
    return true;
}

bool FileIO::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, "cannot rename " + from.string() + " to", to, errno);
        return false;
    }
    return true;
}

bool FileIO::WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    if (!WriteAndSync(path, bytes, error)) return false;
    const std::filesystem::path tmp = TempPathFor(path);
    if (!Rename(tmp, path, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    // A failure here comes after the rename: path already holds the new bytes, but the change of
    // name may not survive a power loss.
    return SyncFolder(path.parent_path(), error);
}

}  // namespace zorbin
