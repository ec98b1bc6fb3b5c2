/*
 * Tests that PreferenceStore keeps its values through saves, damaged files and files it may not
 * read. A store loads in its constructor, first from the main file and then from the ".bak" copy,
 * and reports through LoadSource where its values came from. Save turns the old main file into the
 * backup, so most damage tests first save two versions, spoil one on disk and open a new store. A
 * damaged file is moved aside and saving goes on, while a file that cannot be read turns saving
 * off for that store.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Crc32.h"
#include "engine/platform/FileIO.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / PreferenceStore::kFileName; }
    std::filesystem::path Backup() const { return _folder.Path() / (std::string(PreferenceStore::kFileName) + ".bak"); }

    // A failed read also gives an empty string, so compare with known content to show that a file
    // is there.
    static std::string Read(const std::filesystem::path& p) {
        std::string error;
        return FileIO::ReadFile(p, FileIO::kDefaultMaxBytes, error).value_or("");
    }
    static void Write(const std::filesystem::path& p, const std::string& bytes) {
        // Writes straight to the path, past the store's own save steps. The temporary stream
        // closes at the end of the statement, so the bytes are on file for the next reader.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Two saved versions: the file holds "v" = 2, the backup "v" = 1.
    void SaveTwoVersions() {
        PreferenceStore store(File());
        store.SetInt("v", 1);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(store.Save());
        store.SetInt("v", 2);
        ASSERT_TRUE(store.Save());
    }

    test::TempFolder _folder;
};

TEST_F(PreferenceStoreTest, ValuesSurviveSaveAndReopen) {
    {
        PreferenceStore store(File());
        EXPECT_EQ(store.LoadSource(), PreferenceStore::LoadSourceEnum::Fresh);
        store.SetInt("int", -7);
        store.SetFloat("float", 0.4f);
        store.SetString("text", "{\n  \"a\": \"\xe4\xb8\xad\"\n}");
        // The length is given because the text holds a zero byte, which would otherwise end it
        // after one character. The 0xff also makes it invalid UTF-8, which JSON text cannot hold
        // as it is.
        store.SetString("binary", std::string("\xff\x00\x01", 3));
        store.SetString("empty", "");
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    EXPECT_EQ(store.LoadSource(), PreferenceStore::LoadSourceEnum::Primary);
    EXPECT_EQ(store.GetInt("int"), -7);
    EXPECT_EQ(store.GetFloat("float"), 0.4f);
    EXPECT_EQ(store.GetString("text"), "{\n  \"a\": \"\xe4\xb8\xad\"\n}");
    EXPECT_EQ(store.GetString("binary"), std::string("\xff\x00\x01", 3));
    // An empty string is a stored value, so the key must exist, unlike a key that was not set.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, OneTypePerKeyAndDefaults) {
    PreferenceStore store(File());
    EXPECT_EQ(store.GetInt("k", 5), 5);
    EXPECT_EQ(store.GetFloat("k", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    store.SetFloat("k", 1.5f);
    EXPECT_EQ(store.GetInt("k", 9), 9);  // another type reads as the default
    // Setting an int replaces the float under the same key, so the float read below falls back to
    // its default.
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.GetFloat("k", 0.5f), 0.5f);
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, FloatsReadBackBitForBit) {
    std::mt19937 rng(99);
    std::vector<float> values = {-0.0f, 7.038531e-26f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    for (int i = 0; i < 5000; ++i) values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    {
        PreferenceStore store(File());
        for (std::size_t i = 0; i < values.size(); ++i) store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(File());
    // Bits are compared because a NaN is not equal to itself under ==, and because the payload
    // 0x1234 must survive too.
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(values[i]));
}

TEST_F(PreferenceStoreTest, SaveKeepsThePreviousVersionAndLeavesNoTemporaryFile) {
    SaveTwoVersions();
    EXPECT_EQ(PreferenceStore(Backup()).GetInt("v"), 1);
    EXPECT_EQ(PreferenceStore(File()).GetInt("v"), 2);
    EXPECT_FALSE(std::filesystem::exists(FileIO::TempPathFor(File())));
}

TEST_F(PreferenceStoreTest, UnreadableFileFallsBackToThePreviousVersionWithAWarning) {
    SaveTwoVersions();
    Write(File(), "garbage");
    // Must exist before the store, since the warning is given while the constructor loads.
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.LoadSource(), PreferenceStore::LoadSourceEnum::Backup);
    EXPECT_EQ(store.GetInt("v"), 1);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("using the previous version"), std::string::npos);

    // The next save moves the damaged file aside instead of destroying it, and keeps the good backup.
    store.SetInt("v", 3);
    ASSERT_TRUE(store.Save());
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(_folder.Path()))
        if (e.path().filename().string().find(".unreadable-") != std::string::npos) {
            ++aside;
            EXPECT_EQ(Read(e.path()), "garbage");
        }
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(PreferenceStore(File()).GetInt("v"), 3);
    // The backup still holds 1. Had the save copied the main file over it as usual, the garbage
    // would have replaced the last good version.
    EXPECT_EQ(PreferenceStore(Backup()).GetInt("v"), 1);
}

TEST_F(PreferenceStoreTest, BothVersionsUnreadableStartsEmptyWithAWarning) {
    SaveTwoVersions();
    Write(File(), "x");
    Write(Backup(), "y");
    LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.LoadSource(), PreferenceStore::LoadSourceEnum::Fresh);
    EXPECT_FALSE(store.HasKey("v"));
    // Two bad files still give one warning.
    EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(PreferenceStoreTest, TruncationAtEveryOffsetNeverLoadsHalfAFile) {
    {
        PreferenceStore store(File());
        store.SetInt("v", 1);
        store.SetString("s", "old");
        ASSERT_TRUE(store.Save());
        store.SetInt("v", 2);
        store.SetFloat("f", 0.5f);
        store.SetString("s", "some progress text");
        ASSERT_TRUE(store.Save());
    }
    const std::string full = Read(File());
    LogCapture log;
    // Starts at 0, so an empty file counts as damaged and not as a first start. The stores in this
    // loop do not save, so the backup stays the same for each offset.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Write(File(), full.substr(0, n));
        PreferenceStore store(File());
        ASSERT_EQ(store.LoadSource(), PreferenceStore::LoadSourceEnum::Backup) << n;
        ASSERT_EQ(store.GetInt("v"), 1);
        ASSERT_EQ(store.GetString("s"), "old");
    }
}

TEST_F(PreferenceStoreTest, RandomBitFlipsAreDetected) {
    SaveTwoVersions();
    const std::string full = Read(File());
    std::mt19937 rng(5);
    LogCapture log;
    for (int i = 0; i < 2000; ++i) {
        std::string damaged = full;
        // One to four flips per round.
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < flips; ++k) damaged[rng() % damaged.size()] ^= static_cast<char>(1u << (rng() % 8));
        // Two flips can hit the same bit and cancel out, which leaves a good file that rightly
        // loads as version 2.
        if (damaged == full) continue;
        Write(File(), damaged);
        PreferenceStore store(File());
        // A flip can only ever give the previous version, never a silently changed value.
        ASSERT_EQ(store.GetInt("v"), 1) << i;
    }
}

TEST_F(PreferenceStoreTest, SaveIntoAFolderThatCannotExistFailsWithAWarning) {
    // A plain file stands where the path needs a folder, so "sub" cannot be created below it.
    Write(_folder.Path() / "file", "not a folder");
    PreferenceStore store(_folder.Path() / "file" / "sub" / PreferenceStore::kFileName);
    store.SetInt("v", 1);
    // Starts after the store is opened, so the count covers the warning from Save alone.
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Warnings().size(), 1u);
    // The failed save keeps the value in memory and the store marked as changed, so a later Save
    // still has something to write.
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("v"), 1);
}

// Runs `body` in a child process that file permissions apply to (as root: as "nobody") and
// returns its exit code.
int RunUnprivileged(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The groups must be dropped before the user: after setuid the process no longer has the
        // right to change them. Code 100 means that this step failed. _exit skips the exit
        // handlers and buffered output copied from the parent.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 200 stands for a child that did not exit normally, for example one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is not specified, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

// A file of the store that exists but cannot be read is not damaged: its bytes are unknown and
// may be the only good copy. It is reported, and nothing is written or moved aside.
TEST_F(PreferenceStoreTest, AFileThatCannotBeReadIsLeftAloneAndNothingIsSaved) {
    // Both files get a turn: an unreadable backup must stop saving as well, even though the main
    // file loads, because a save would replace it.
    for (const bool primary : {true, false}) {
        SaveTwoVersions();
        // Taken before the permissions change, to compare byte for byte afterwards.
        const std::string file = Read(File()), backup = Read(Backup());
        const std::filesystem::path locked = primary ? File() : Backup();
        ::chmod((primary ? Backup() : File()).c_str(), 0644);
        ::chmod(locked.c_str(), 0);
        ::chmod(_folder.Path().c_str(), 0777);
        // The folder is open to everyone and the other file is readable, so the locked file is the
        // one obstacle and a refused save is the store's own decision. Codes 1 to 3 tell which
        // check failed.
        const int rc = RunUnprivileged([&] {
            LogCapture log;
            PreferenceStore store(File());
            store.SetInt("v", 3);
            const bool saved = store.Save();
            const std::string expected = "PreferenceStore: " + locked.string() +
                                         " cannot be read (Permission denied); nothing is saved this session, so "
                                         "that it is not replaced";
            if (saved) return 1;
            if (log.Warnings() != std::vector<std::string>{expected}) return 2;
            // Values can still be set and read in memory, and SavingOff gives a reason while
            // saving is off.
            if (store.GetInt("v") != 3 || store.SavingOff().empty()) return 3;
            return 0;
        });
        EXPECT_EQ(rc, 0) << (primary ? "primary" : "backup");
        ::chmod(locked.c_str(), 0600);
        EXPECT_EQ(Read(File()), file);
        EXPECT_EQ(Read(Backup()), backup);
        // The exact list shows that no temporary and no ".unreadable-" file was left behind.
        EXPECT_EQ(Names(_folder.Path()), (std::vector<std::string>{"preferences.dat", "preferences.dat.bak"}));
        // Clears the folder so that the next round starts with new files and normal permissions.
        std::filesystem::remove(File());
        std::filesystem::remove(Backup());
    }
}

// A damaged or foreign backup is moved aside even when the file itself is good, and things
// that are not files in the places a save writes through do not block it.
TEST_F(PreferenceStoreTest, FoldersAndForeignFilesInTheWayAreMovedAsideAndTheSaveGoesThrough) {
    // The backup, the temporary file for the main file and the temporary file for the backup.
    const std::string names[] = {".bak", ".tmp", ".bak.tmp"};
    for (const std::string& suffix : names) {
        for (const bool folder : {true, false}) {
            // Four rounds remain: a folder at each of the three places, and a foreign file at the
            // backup.
            if (!folder && suffix != ".bak") continue;  // a leftover temporary file is simply replaced
            SaveTwoVersions();
            const std::filesystem::path in = _folder.Path() / (std::string(PreferenceStore::kFileName) + suffix);
            // Frees the place for the obstacle. After two saves the backup exists; for a name that
            // does not, remove simply returns false.
            std::filesystem::remove(in);
            if (folder) {
                std::filesystem::create_directory(in);
                Write(in / "inside", "kept");
            } else {
                Write(in, "not a store");
            }
            LogCapture log;
            PreferenceStore store(File());
            EXPECT_EQ(store.GetInt("v"), 2) << suffix;
            store.SetInt("v", 3);
            EXPECT_TRUE(store.Save()) << suffix;
            EXPECT_EQ(PreferenceStore(File()).GetInt("v"), 3);
            // The good main file, with "v" = 2, became the new backup although something else
            // stood in its place.
            EXPECT_EQ(PreferenceStore(Backup()).GetInt("v"), 2) << suffix;
            int aside = 0;
            for (const auto& e : std::filesystem::directory_iterator(_folder.Path())) {
                if (e.path().filename().string().find(suffix + ".unreadable-") == std::string::npos) continue;
                ++aside;
                // What was moved aside must keep its content, including a file inside a moved
                // folder.
                EXPECT_EQ(folder ? Read(e.path() / "inside") : Read(e.path()), folder ? "kept" : "not a store");
            }
            EXPECT_EQ(aside, 1) << suffix;
            // The stores opened for the checks above are captured too, so this also shows that
            // they loaded without complaint.
            EXPECT_EQ(log.Warnings().size(), 1u) << suffix;
            // The next round uses the same folder, so it is emptied and made again.
            std::filesystem::remove_all(_folder.Path());
            std::filesystem::create_directories(_folder.Path());
        }
    }
}

TEST_F(PreferenceStoreTest, TheBodyIsCompactJsonAndIndentedFilesOfEarlierBuildsStillRead) {
    const PreferenceMap values = {{"a", 7}, {"f", 0.5f}, {"s", std::string("x\ny")}};
    // Floats are stored as the hex of their bits: 0.5f is 3f000000. Empty sections are still
    // written, and the raw string holds the JSON escape \n, not a line break.
    const std::string body = R"({"bytes":{},"floats":{"f":"3f000000"},"ints":{"a":7},"strings":{"s":"x\ny"}})";
    const std::string file = PreferenceFile::Encode(values);
    // The header ends at the first line break; the body follows it.
    EXPECT_EQ(file.substr(file.find('\n') + 1), body);

    // Has no "bytes" or "floats" section, so Decode must accept a body that lacks them.
    const std::string indented = "{\n \"ints\": {\n  \"a\": 7\n },\n \"strings\": {}\n}";
    // Eight hex digits and the closing zero.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(indented));
    std::string error;
    const auto old =
        PreferenceFile::Decode("zorbin-prefs/1 " + std::to_string(indented.size()) + " " + crc + "\n" + indented, error);
    ASSERT_TRUE(old);
    EXPECT_EQ(std::get<std::int32_t>(old->at("a")), 7);
}

TEST_F(PreferenceStoreTest, SharedStoreCanBePointedAtAFolder) {
    PreferenceStore::ResetShared(_folder.Path());
    PreferenceStore::Shared().SetInt("shared", 4);
    EXPECT_TRUE(PreferenceStore::Shared().Save());
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), File());
    // Pointing at the same folder again drops the store in memory, so the value below must come
    // from the file.
    PreferenceStore::ResetShared(_folder.Path());
    EXPECT_EQ(PreferenceStore::Shared().GetInt("shared"), 4);
    // Points the shared store away from this test's folder, so that later tests do not use it.
    PreferenceStore::ResetShared();
}

}  // namespace
}  // namespace zorbin
