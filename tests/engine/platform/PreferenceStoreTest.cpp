#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "tests/engine/platform/TempFolder.h"

namespace zorbin {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / PreferenceStore::kFileName; }
    std::filesystem::path Backup() const { return _folder.Path() / (std::string(PreferenceStore::kFileName) + ".bak"); }

    static std::string Read(const std::filesystem::path& p) {
        std::string error;
        return FileIO::ReadFile(p, FileIO::kDefaultMaxBytes, error).value_or("");
    }
    static void Write(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Two saved versions: the file holds "v" = 2, the backup "v" = 1.
    void SaveTwoVersions() {
        PreferenceStore store(File());
        store.SetInt("v", 1);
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
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < flips; ++k) damaged[rng() % damaged.size()] ^= static_cast<char>(1u << (rng() % 8));
        if (damaged == full) continue;
        Write(File(), damaged);
        PreferenceStore store(File());
        // A flip can only ever give the previous version, never a silently changed value.
        ASSERT_EQ(store.GetInt("v"), 1) << i;
    }
}

TEST_F(PreferenceStoreTest, SaveIntoAFolderThatCannotExistFailsWithAWarning) {
    Write(_folder.Path() / "file", "not a folder");
    PreferenceStore store(_folder.Path() / "file" / "sub" / PreferenceStore::kFileName);
    store.SetInt("v", 1);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(store.GetInt("v"), 1);
}

TEST_F(PreferenceStoreTest, SharedStoreCanBePointedAtAFolder) {
    PreferenceStore::ResetShared(_folder.Path());
    PreferenceStore::Shared().SetInt("shared", 4);
    EXPECT_TRUE(PreferenceStore::Shared().Save());
    EXPECT_EQ(PreferenceStore::Shared().FilePath(), File());
    PreferenceStore::ResetShared(_folder.Path());
    EXPECT_EQ(PreferenceStore::Shared().GetInt("shared"), 4);
    PreferenceStore::ResetShared();
}

}  // namespace
}  // namespace zorbin
