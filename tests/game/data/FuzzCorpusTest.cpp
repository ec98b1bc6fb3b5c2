/*
 * Replays stored fuzz inputs through the fuzz bodies as ordinary tests. Each test pairs a folder
 * under fuzz/corpus with the body that receives its files one by one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileIO.h"
#include "fuzz/FuzzBodies.h"

namespace zorbin {
namespace {

// The repository: the parent of the content folder the test runner names, else the working folder.
std::filesystem::path RepositoryRoot() {
    // An empty variable counts as unset. The value must not end in a slash, because the parent of
    // "repo/content/" is "repo/content".
    if (const char* content = std::getenv("ZORBIN_CONTENT_DIR"); content && *content)
        return std::filesystem::path(content).parent_path();
    return std::filesystem::current_path();
}

void RunCorpus(const char* target, int (*body)(const std::uint8_t*, std::size_t)) {
    const auto folder = RepositoryRoot() / "fuzz" / "corpus" / target;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string error;
        auto bytes = FileIO::ReadFile(entry.path(), FileIO::kDefaultMaxBytes, error);
        ASSERT_TRUE(bytes) << error;
        SCOPED_TRACE(entry.path().string());
        body(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        ++files;
    }
    // Without this check an empty corpus folder would pass having tested nothing.
    EXPECT_GT(files, 0);
}

TEST(FuzzCorpus, ProgressJson) { RunCorpus("progress_json", fuzz::ProgressJsonOne); }
TEST(FuzzCorpus, NrbfReader) { RunCorpus("nrbf_reader", fuzz::NrbfReaderOne); }
TEST(FuzzCorpus, Base64Decode) { RunCorpus("base64_decode", fuzz::Base64DecodeOne); }

}  // namespace
}  // namespace zorbin
