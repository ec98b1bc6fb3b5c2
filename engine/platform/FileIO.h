#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorbin {

// Whole-file reads and crash-safe writes (POSIX).
class FileIO final {
public:
    // Larger files are refused rather than read: saved data is small, and a huge file is damage.
    static constexpr std::size_t kDefaultMaxBytes = 64u * 1024u * 1024u;

    // What reading a file found: its bytes, or why not, told apart so that a file that is missing,
    // is no regular file or is too large (its contents are not what was asked for) is not taken
    // for one that could not be read (permissions, I/O), whose contents are unknown.
    struct ReadResult {
        enum class Status { Ok, Missing, NotRegularFile, TooLarge, Failed };
        Status status = Status::Ok;
        std::string bytes;
        std::string error;     // for messages, as ReadFile gives it
        int errorNumber = 0;   // errno of Failed and Missing
    };
    // Never opens what is not a regular file, so a FIFO or a device cannot block or be disturbed.
    static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxBytes);

    // "<path>: cannot be read", with the reason for a person when it is not simply missing
    // ("not a regular file", "larger than 16 MiB", the system's reason): for files a user names.
    static std::string CannotRead(const std::string& path, const ReadResult& result, std::size_t maxBytes);

    // The file's bytes; empty when missing, unreadable or larger than maxBytes (error says why;
    // a missing file leaves *missing true).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string& error, bool* missing = nullptr);

    // Writes bytes to path.tmp, fsyncs it and returns true; the caller renames it into place.
    static bool WriteAndSync(const std::filesystem::path& path, std::string_view bytes, std::string& error);

    // Replaces path by bytes so that a crash at any moment leaves either the old or the new file:
    // temporary file, fsync, rename, fsync of the folder.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::string& error);

    static bool SyncFolder(const std::filesystem::path& folder, std::string& error);

    // rename(2) with the errno text on failure.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace zorbin
