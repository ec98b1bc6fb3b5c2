// Hostile command lines and files, through the real executable: each case gives the files and
// the arguments, and expects the exit code and the exact stderr (one line, or nothing). Every
// case also checks what must always hold: the given files are left as they were, no scratch
// folder is left behind and the player's own save is never touched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/CaseFolder.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/HostileCases.h"

namespace zorbin::test {
namespace {

using Placeholders = std::vector<std::pair<std::string, std::string>>;

// Names are replaced one after another in list order, so text put in by an earlier name is still
// searched for the later ones. The search goes on behind the inserted value, so a value that
// contains its own name can't loop. A name must not be empty: an empty one matches at every
// position and the loop would not end.
std::string Expand(std::string text, const Placeholders& names) {
    for (const auto& [name, value] : names)
        for (size_t at = 0; (at = text.find(name, at)) != std::string::npos; at += value.size())
            text.replace(at, name.size(), value);
    return text;
}

// A folder that can't be opened gives an empty list through the error code instead of throwing.
// The type is read without following links, so a link to a folder doesn't count.
std::vector<std::string> ScratchFoldersIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("zorbin-headless-") && e.symlink_status().type() == std::filesystem::file_type::directory)
            found.push_back(name);
    }
    return found;
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, OneClearLineAndNothingLost) {
    const HostileCase& c = GetParam();
    if (c.needsWindowBuild && !HostileCases::HasWindowBuild()) GTEST_SKIP() << "this build has no window";
    CaseFolder folder(c.name);
    const std::string dir = folder.Path().string();
    std::filesystem::create_directories(folder / "tmp");
    std::filesystem::create_directories(folder / "home");
    ::chmod((folder / "tmp").c_str(), 0777);
    // The files are written before the setup runs, so the setup can change their modes or link to
    // them.
    for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
    if (c.setup) c.setup(folder);
    // The placeholders are asked for only after the setup, since they name things it made.
    Placeholders names = {{"{dir}", dir}, {"{content}", HostileCases::ContentFolder()}};
    if (c.placeholders)
        for (auto& p : c.placeholders(folder)) names.push_back(p);

    // Taken after the setup, so a scratch folder the setup planted itself isn't blamed on the
    // program.
    const std::vector<std::string> scratchBefore = ScratchFoldersIn(folder / "tmp");

    ChildProcess::Options run;
    for (const auto& a : c.args) run.args.push_back(Expand(a, names));
    run.workingFolder = folder.Path();
    // Scratch and home folders lie inside the case's folder, where the checks at the end can look
    // at them.
    run.environment = {{"TMPDIR", dir + "/tmp"}, {"HOME", dir + "/home"}, {"XDG_DATA_HOME", std::nullopt}};
    for (const auto& [name, value] : c.environment)
        run.environment.emplace_back(name, value ? std::optional<std::string>(Expand(*value, names)) : std::nullopt);
    run.withoutPrivileges = c.withoutPrivileges;
    run.fileSizeLimit = c.fileSizeLimit;
    const auto result = ChildProcess::Run(HostileCases::Executable(), run);

    // A run that hung ends the test here, as its exit code and output would say nothing.
    ASSERT_FALSE(result.timedOut) << "hung; stderr: " << result.err;
    EXPECT_EQ(result.signal, 0) << "stderr: " << result.err;
    EXPECT_EQ(result.exitCode, c.exitCode) << "stderr: " << result.err;
    // The newline is added only to a real message; an empty message demands that stderr has no
    // byte at all.
    const std::string expected = c.message.empty() ? "" : Expand(c.message, names) + "\n";
    EXPECT_EQ(result.err, expected);

    if (c.check) c.check(folder);
    for (const auto& [name, bytes] : c.files) {
        if (!c.outputs.count(name)) {
            EXPECT_EQ(folder.Read(name), bytes) << name << " was changed";
        }
    }
    for (const auto& name : ScratchFoldersIn(folder / "tmp")) {
        EXPECT_TRUE(std::find(scratchBefore.begin(), scratchBefore.end(), name) != scratchBefore.end())
            << "the scratch folder " << name << " was left behind";
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "home")) << "the player's own save was touched";
}

// The case name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(HostileCases::All()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zorbin::test
