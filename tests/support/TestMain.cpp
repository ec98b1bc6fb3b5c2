#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

namespace {

// Whether `name` holds `pid` as a whole part ("zorbin-reload-123", "zorbin-shots-123-tag").
bool NamesProcess(const std::string& name, const std::string& pid) {
    for (size_t at = name.find(pid); at != std::string::npos; at = name.find(pid, at + 1)) {
        const size_t end = at + pid.size();
        const bool before = at > 0 && (name[at - 1] == '-' || name[at - 1] == '_');
        const bool after = end == name.size() || name[end] == '-' || name[end] == '_' || name[end] == '.';
        if (before && after) return true;
    }
    return false;
}

// The tests keep their scratch folders and files in the temp folder under names holding the
// process id; they go when the process ends, so that runs of the suite do not pile them up.
void RemoveScratch() {
    namespace fs = std::filesystem;
    const std::string pid = std::to_string(::getpid());
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("zorbin", 0) == 0 && NamesProcess(name, pid)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert messages through LogCapture; keep the console readable.
    zorbin::Log::SetPrintToStderr(false);
    const int result = RUN_ALL_TESTS();
    RemoveScratch();
    return result;
}
