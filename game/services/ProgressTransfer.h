#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace zorbin {

class PreferenceStore;

// The whole progress of this data folder as one document ("zorbin-progress", version 1): the
// progress tree, the unlocked achievements and every leaderboard entry with the run kept beside
// it. An import reads and checks the whole document before anything changes, then merges it into
// what is there so that no better record is lost, and writes both stores or neither. An imported
// document is data only: it names no file and runs nothing.
class ProgressTransfer final {
public:
    static constexpr const char* kFormat = "zorbin-progress";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;
    static constexpr std::size_t kMaxBoardNameBytes = 256;
    static constexpr std::size_t kMaxEntriesPerBoard = 100'000;

    // Of the data folder in use (the shared preference store and the game service's file beside it).
    static bool Export(const std::filesystem::path& file, std::string& error);
    static bool Import(const std::filesystem::path& file, std::string& error);

    // The same on given stores. An export of files that cannot be read fails rather than leave
    // their content out.
    static std::optional<std::string> ExportText(PreferenceStore& progress, PreferenceStore& service, std::string& error);
    static bool ImportText(const std::string& text, PreferenceStore& progress, PreferenceStore& service, std::string& error);
};

}  // namespace zorbin
