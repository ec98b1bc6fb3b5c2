/*
 * Checks the project's own text tables and the lookup code that reads them. The table test scans
 * the sources under game and the content for text keys, then requires each one to be in the key
 * list, whose entries pair by position with the Chinese and English lists. Its paths are relative,
 * so it depends on the working directory. The fixture tests point the shared Resources and
 * PreferenceStore at a temporary folder, write tiny tables there and look texts up through
 * LocalizationManager; a test that rewrites a table calls Reload before the next lookup. The last
 * tests cover colour placeholders and language codes.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "game/data/GameStaticDataJson.h"
#include "game/data/LocalSettings.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedColorUIText.h"

namespace zorbin::test {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so callers see missing and empty files
// alike.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> StringArray(const fs::path& p) {
    // With exceptions off, bad JSON gives a discarded value that is no array, so the result is an
    // empty list.
    const auto j = nlohmann::json::parse(ReadAll(p), nullptr, false);
    std::vector<std::string> out;
    if (j.is_array())
        for (const auto& s : j) out.push_back(s.is_string() ? s.get<std::string>() : std::string());
    // Entries that aren't strings went in as empty text rather than being dropped, which keeps
    // later positions matched with their keys.
    return out;
}

const fs::path kTables = fs::path("content") / "localization";

// The keys the code asks for: literals handed to the lookups and the localized components, the
// key constants of the screens' text blocks and the choice lists of the settings.
std::set<std::string> KeysUsedByCode() {
    // The pattern has no closing quote, so it also catches the first literal of a lookup with more
    // arguments: LocalizedString("LevelName", id) yields LevelName, a prefix erased at the end.
    const std::regex direct(R"re((?:LocalizedString|LocalizedUIText>|LocalizedColorUIText>|Heading)\((?:s,)?\s*"([A-Z]\w+)")re");
    const std::regex constant(R"re(constexpr const char\* k\w+(?:\[\d\])? = (?:\{)?"([A-Z][A-Za-z0-9]+)")re");
    // Keys handed to the screens' builders; object names there end in "Button" and are skipped.
    const std::regex listed(R"re("((?:Settings|Leaderboard|LanguageName|Help|Hint|Rate|Credits|Button)[A-Z][A-Za-z0-9]*)")re");
    std::set<std::string> keys;
    for (const auto& e : fs::recursive_directory_iterator("game")) {
        const std::string path = e.path().generic_string();
        if (!e.is_regular_file()) continue;
        const std::string text = ReadAll(e.path());
        // The matches point into text, so the string has to stay alive and unchanged while the
        // iterator runs.
        for (std::sregex_iterator it(text.begin(), text.end(), direct), end; it != end; ++it) keys.insert((*it)[1]);
        // The key constants: whole text headers, and the screens' "Texts" blocks.
        std::string block;
        // Constants are read as keys only from these headers and from Texts blocks. In other files
        // block stays empty, so their k constants don't count as keys.
        if (path.ends_with("Texts.h") || path.ends_with("PrivacyScreenBuilder.h") || path.ends_with("FunctionBtn.h")) {
            block = text;
        } else if (auto from = text.find("namespace Texts {"); from != std::string::npos) {
            // If the closing comment isn't found, the length becomes huge and substr takes the
            // rest of the file.
            block = text.substr(from, text.find("}  // namespace Texts", from) - from);
        }
        for (std::sregex_iterator it(block.begin(), block.end(), constant), end; it != end; ++it) keys.insert((*it)[1]);
        if (path.find("Prefabs.cpp") != std::string::npos || path.find("Controller.cpp") != std::string::npos)
            for (std::sregex_iterator it(text.begin(), text.end(), listed), end; it != end; ++it)
                if (!std::string((*it)[1]).ends_with("Button")) keys.insert((*it)[1]);
    }
    // Key prefixes completed at run time.
    keys.erase("LevelName");
    keys.erase("WorldName");
    keys.erase("ControlsAction");
    return keys;
}

// The keys the content names: every level's name and the tutorial regions' texts.
std::set<std::string> KeysUsedByContent() {
    std::set<std::string> keys;
    const auto data = GameStaticDataJson::Load("GameStaticData");
    for (const auto& world : data.Worlds())
        for (const auto& level : world.Levels()) keys.insert("LevelName" + level.LevelID());
    // World names go by position: two worlds need WorldName0 and WorldName1.
    for (size_t w = 0; w < data.Worlds().size(); ++w) keys.insert("WorldName" + std::to_string(w));
    // Matches the raw text of the level files, so a "key" property counts at whatever depth it
    // sits.
    const std::regex key(R"re("key"\s*:\s*"([A-Za-z0-9]+)")re");
    for (const auto& e : fs::directory_iterator(fs::path("content") / "levels")) {
        const std::string text = ReadAll(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
    }
    return keys;
}

TEST(LocalizationTables, EveryUsedKeyHasATextInBothLanguagesAndNoKeyIsListedTwice) {
    const auto keys = StringArray(kTables / "LocalizedKeys.json");
    // A missing or broken key list reads as empty; stopping here keeps the loops below from
    // passing with nothing to check.
    ASSERT_GT(keys.size(), 50u);
    const std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size()) << "a key is listed twice";
    for (const char* code : {"ZH", "EN"}) {
        const auto strings = StringArray(kTables / (std::string("LocalizedStrings_") + code + ".json"));
        EXPECT_EQ(strings.size(), keys.size()) << code;
        // Bounded by both lengths, so lists of unequal size are reported above without reading
        // past the shorter one.
        for (size_t i = 0; i < strings.size() && i < keys.size(); ++i)
            EXPECT_FALSE(strings[i].empty()) << code << " " << keys[i];
    }
    std::set<std::string> used = KeysUsedByCode();
    EXPECT_GT(used.size(), 60u) << "the scan of the code found too little";
    used.merge(KeysUsedByContent());
    // These keys are required whether or not the scans find them.
    for (const auto& k : {"CreditsTitle", "SettingsBatterySaveModeTitle", "SettingsBatterySaveModeOn",
                          "SettingsBatterySaveModeOff", "MainMenuStart", "MainMenuSettings", "MainMenuAchievements",
                          "ButtonBack", "WorldName0", "WorldName1"})
        used.insert(k);
    for (const auto& k : used) EXPECT_TRUE(unique.count(k)) << "no text for the key " << k;
}

// A content folder of the test's own, with the tables it is given.
class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = Resources::Root();
        // The process id and test name keep test processes that run side by side out of each
        // other's folder.
        _dir = fs::temp_directory_path() / ("zorbin-l10n-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing the folder lets a test call SetUp again midway and start from good tables, with
        // no settings file left over.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "localization");
        Resources::SetRoot(_dir);
        PreferenceStore::ResetShared(_dir / "data");
        // A language chosen by an earlier test would otherwise override the default.
        PreferenceStore::Shared().DeleteAll();
        // The three lists pair by position: index 1 is Bye, 再见 and Bye!.
        Write("LocalizedKeys", R"(["Hello", "Bye"])");
        Write("LocalizedStrings_ZH", R"(["你好", "再见"])");
        Write("LocalizedStrings_EN", R"(["Hello!", "Bye!"])");
    }
    void TearDown() override {
        Resources::SetRoot(_oldRoot);
        fs::remove_all(_dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // following Reload.
        std::ofstream(_dir / "localization" / (name + ".json")) << text;
    }
    void Remove(const std::string& name) { fs::remove(_dir / "localization" / (name + ".json")); }
    static bool Warned(const LogCapture& log, const std::string& part) {
        for (const auto& w : log.Warnings())
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    HeadlessBackend backend;  // each runtime loads the tables afresh
    fs::path _dir, _oldRoot;
};

TEST_F(LocalizationFixture, ChineseByDefaultWithTheKeysOwnTextAndTheChosenOrForcedLanguageOtherwise) {
    EXPECT_EQ(LocalizationManager::LocalizedString("Bye"), "再见");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::ZH);
    EXPECT_EQ(LocalizationManager::CurrentLanguageFont(), nullptr) << "no fonts asset: texts keep their font";

    LocalizationManager::ChooseLanguage(LanguageCode::EN);
    EXPECT_EQ(LocalSettings::Language(), "EN");
    EXPECT_EQ(LocalizationManager::LocalizedString("Bye"), "Bye!");

    // Clears the English choice; otherwise the English text below would not show that the forced
    // fallback works.
    LocalizationManager::ChooseLanguage(LanguageCode::Undefined);
    Write("LocalizationSettings", R"({"fallbackLanguageCode": "EN", "forceUseFallbackLanguage": true})");
    LocalizationManager::Reload();
    EXPECT_EQ(LocalizationManager::LocalizedString("Hello"), "Hello!");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::EN);
}

TEST_F(LocalizationFixture, AnUnknownKeyShowsTheKeyAndWarnsEveryTime) {
    LogCapture log;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(LocalizationManager::LocalizedString("Nope"), "Nope");
    int warnings = 0;
    for (const auto& w : log.Warnings())
        warnings += w == "Trying to get value for unknown key in localization manager: (Nope)";
    EXPECT_EQ(warnings, 2);
    // The two parts are joined before the lookup, and since no such key exists the joined key
    // comes back.
    EXPECT_EQ(LocalizationManager::LocalizedString("LevelName", "7"), "LevelName7");
}

// A broken Chinese list falls back to English with a warning; broken keys show every key.
TEST_F(LocalizationFixture, BadTablesFallBackWithAWarningAndNeverCrash) {
    struct Case {
        const char* name;
        const char* file;
        const char* text;  // nullptr: the file is missing
        const char* expectedBye;
        const char* warning;
    };
    // The expected text tells where it came from: 再见 is the Chinese list, Bye! the English one and
    // plain Bye the key itself. In the short list the single entry belongs to Hello, so Bye has no
    // Chinese text.
    const Case cases[] = {
        {"missing Chinese", "LocalizedStrings_ZH", nullptr, "Bye!", "no usable string list"},
        {"short Chinese", "LocalizedStrings_ZH", R"(["你好"])", "Bye!", "1 strings for 2 keys"},
        {"Chinese not JSON", "LocalizedStrings_ZH", R"(["你好", )", "Bye!", "not valid JSON"},
        {"Chinese not strings", "LocalizedStrings_ZH", R"(["你好", 3])", "Bye!", "entry 1 is not a string"},
        {"keys not JSON", "LocalizedKeys", "{", "Bye", "every text shows its key"},
        {"settings not JSON", "LocalizationSettings", "[", "再见", "the defaults are used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.text) Write(c.file, c.text);
        else Remove(c.file);
        LocalizationManager::Reload();
        // The capture starts after Reload, so the warning is expected while the lookup below runs.
        LogCapture log;
        EXPECT_EQ(LocalizationManager::LocalizedString("Bye"), c.expectedBye);
        EXPECT_TRUE(Warned(log, c.warning));
    }
    // With neither language usable, the key is shown and the current language is Undefined.
    SetUp();
    Remove("LocalizedStrings_ZH");
    Remove("LocalizedStrings_EN");
    LocalizationManager::Reload();
    EXPECT_EQ(LocalizationManager::LocalizedString("Bye"), "Bye");
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), LanguageCode::Undefined);
}

TEST_F(LocalizationFixture, ADuplicateKeyKeepsItsFirstTextWithAWarning) {
    // Both texts now belong to Hello; position 0 wins and 再见 is not used.
    Write("LocalizedKeys", R"(["Hello", "Hello"])");
    LocalizationManager::Reload();
    LogCapture log;
    EXPECT_EQ(LocalizationManager::LocalizedString("Hello"), "你好");
    EXPECT_TRUE(Warned(log, "\"Hello\" appears twice"));
}

TEST(LocalizedColorUIText, EveryPlaceholderIsReplacedAndOtherNumberSignsStay) {
    // #COLOR1 occurs twice, inside a tag and in plain text, and both are replaced. #COLOR without
    // a digit stays as it is.
    EXPECT_EQ(LocalizedColorUIText::ReplaceColorPlaceholders("<color=#COLOR1>a</color> #COLOR1 #COLOR2 #COLOR3 #abc #COLOR"),
              "<color=#D49911>a</color> #D49911 #FF3390 #5f8db8 #abc #COLOR");
}

TEST(LanguageCodes, PositionsAndNamesFollowTheList) {
    // Pins the numeric values: inserting a language ahead of one of these shifts its number and
    // fails here.
    EXPECT_EQ(static_cast<int>(LanguageCode::EN), 44);
    EXPECT_EQ(static_cast<int>(LanguageCode::ZH), 199);
    EXPECT_EQ(static_cast<int>(LanguageCode::ZU), 204);
    EXPECT_EQ(LanguageCodes::Name(LanguageCode::ZH_TW), "ZH_TW");
    // Lower case is accepted, while an unlisted name gives Undefined.
    EXPECT_EQ(LanguageCodes::FromName("en"), LanguageCode::EN);
    EXPECT_EQ(LanguageCodes::FromName("xx"), LanguageCode::Undefined);
    // A value outside the list gets the name Undefined.
    EXPECT_EQ(LanguageCodes::Name(static_cast<LanguageCode>(999)), "Undefined");
}

}  // namespace
}  // namespace zorbin::test
