/*
 * Describes runs of the zorbin program under awkward conditions as data: unusable temporary
 * folders, odd file kinds, a full disk, broken JSON, and levels at or just past a limit. Each
 * builder function returns rows that hold the arguments, the files to write, optional setup and
 * check functions working on the case's CaseFolder, and the message or exit code to expect. All()
 * joins these lists in a fixed order. Many level texts are the one valid level with a piece
 * replaced, so a row shows just what differs from a good file.
 */
#include "tests/app/HostileCases.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/app/CaseFolder.h"

namespace zorbin::test {

namespace {

namespace fs = std::filesystem;

// A level that plays: the zorbin starts on a long ground and the finish is far away.
const std::string kLevel = R"({"format":"zorbin-level/1","name":"T","playerStart":[2,1.2],)"
                           R"("finish":{"pos":[60,1],"size":[0.5,6]},)"
                           R"("platforms":[{"shape":"box","pos":[30,0.5],"size":[60,1],"tag":"NeutralGround"}]})";

// Changes the first occurrence only, and callers rely on that: "[60,1]" appears in kLevel as the
// finish position and again as the ground's size, and the finish comes first. A piece that is not
// found is reported as a test failure, because the unchanged text would no longer exercise what
// its case is named after.
std::string Replaced(std::string s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    if (at == std::string::npos) ADD_FAILURE() << "no '" << from << "' in the text";
    else s.replace(at, from.size(), to);
    return s;
}

// kLevel with one piece of text replaced.
std::string LevelWith(const std::string& from, const std::string& to) { return Replaced(kLevel, from, to); }

// kLevel with more top-level keys (text starting with a comma).
std::string LevelAnd(const std::string& keys) { return LevelWith(R"(,"platforms")", keys + R"(,"platforms")"); }

// `more` lands just before the closing brace, so it has to start with a comma. Three frames keep
// the run short.
std::string Replay(const std::string& level = "W0L00", const std::string& more = "") {
    return R"({"format":"zorbin-replay/1","level":")" + level + R"(","maxFrames":3,"events":[])" + more + "}";
}

const std::vector<std::string> kHeadless = {"--headless", "--frames", "2"};

std::vector<std::string> Headless(std::vector<std::string> more) {
    std::vector<std::string> args = kHeadless;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Sets only the name and the arguments; the other fields keep their HostileCase defaults until the
// caller fills in what its case needs.
HostileCase Row(std::string name, std::vector<std::string> args) {
    HostileCase c;
    c.name = std::move(name);
    c.args = std::move(args);
    return c;
}

void MakeFifo(const CaseFolder& f, const std::string& name) { ::mkfifo((f / name).c_str(), 0666); }

// Moves access and modification time one hour back. With AT_SYMLINK_NOFOLLOW the link itself is
// dated and not the folder it points to.
void SetOld(const fs::path& p) {
    const timespec old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, p.c_str(), old, AT_SYMLINK_NOFOLLOW);
}

std::vector<HostileCase> ScratchCases() {
    std::vector<HostileCase> c;
    {
        // mkdtemp fails in a folder whose path leaves no room for one more name.
        HostileCase x = Row("ScratchFolderCannotBeMade", kHeadless);
        // Linux limits a path to 4096 bytes including the final NUL. From 4080, "/k" gives 4082
        // and still fits, while a slash and a name of 15 characters give 4096 and no longer do.
        const size_t length = 4080;
        x.setup = [length](const CaseFolder& f) {
            const std::string deep = f.MakeDeepFolder("deep", length);
            std::ofstream(deep + "/k") << "keep";
        };
        // MakeDeepFolder enters folders that already exist, so this call, the one in setup and the
        // one in check all yield the same path.
        x.placeholders = [length](const CaseFolder& f) {
            return std::vector<std::pair<std::string, std::string>>{{"{deep}", f.MakeDeepFolder("deep", length)}};
        };
        x.environment = {{"TMPDIR", "{deep}"}};
        x.message = "zorbin: no scratch folder for this run: cannot create one in {deep} (File name too long); give --data-dir DIR";
        x.check = [length](const CaseFolder& f) {
            const std::string deep = f.MakeDeepFolder("deep", length);
            EXPECT_TRUE(fs::exists(deep + "/k")) << "a file of the temporary folder was deleted";
        };
        c.push_back(x);
    }
    {
        HostileCase x = Row("TmpdirMissing", kHeadless);
        x.environment = {{"TMPDIR", "{dir}/none"}};
        x.message = "zorbin: no scratch folder for this run: TMPDIR '{dir}/none' does not exist; give --data-dir DIR";
        c.push_back(x);
    }
    {
        HostileCase x = Row("TmpdirIsAFile", kHeadless);
        x.files = {{"f", "text"}};
        x.environment = {{"TMPDIR", "{dir}/f"}};
        x.message = "zorbin: no scratch folder for this run: TMPDIR '{dir}/f' is not a folder; give --data-dir DIR";
        c.push_back(x);
    }
    {
        HostileCase x = Row("TmpdirRelative", kHeadless);
        x.environment = {{"TMPDIR", "tmp"}};
        x.message = "zorbin: no scratch folder for this run: TMPDIR 'tmp' is not an absolute path; give --data-dir DIR";
        c.push_back(x);
    }
    {
        // Killed runs leave their folders; the next run removes those no live run holds.
        HostileCase x = Row("StaleScratchFoldersAreRemoved", kHeadless);
        x.exitCode = 0;
        // Several entries share the name prefix, but only the old folder that nobody holds should
        // go. The others are there to be spared for one reason each: a plain file, a link to a
        // folder, and a folder under a lock.
        x.files = {{"tmp/zorbin-headless-old/preferences.dat", "x"}, {"tmp/zorbin-headless-file", "keep"},
                   {"target/k", "keep"}, {"tmp/zorbin-headless-live/k", "keep"}};
        x.setup = [](const CaseFolder& f) {
            fs::create_symlink(f / "target", f / "tmp/zorbin-headless-link");
            // The link and the live folder are made as old as the stale one, so their age cannot
            // be what saves them.
            for (const char* n : {"tmp/zorbin-headless-old", "tmp/zorbin-headless-live", "tmp/zorbin-headless-link"})
                SetOld(f / n);
            // A live run holds a lock on its folder (this fd dies with the test process).
            const int fd = ::open((f / "tmp/zorbin-headless-live").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::flock(fd, LOCK_EX);
        };
        x.outputs = {"tmp/zorbin-headless-old/preferences.dat"};
        x.check = [](const CaseFolder& f) {
            EXPECT_FALSE(f.Exists("tmp/zorbin-headless-old"));
            // Exists does not follow links, so this asks for the link itself and not for its
            // target.
            EXPECT_TRUE(f.Exists("tmp/zorbin-headless-link"));
            EXPECT_TRUE(f.Exists("tmp/zorbin-headless-live/k"));
            EXPECT_TRUE(f.Exists("tmp/zorbin-headless-file"));
        };
        c.push_back(x);
    }
    return c;
}

std::vector<HostileCase> ArgumentCases() {
    std::vector<HostileCase> c;
    {
        HostileCase x = Row("DataDirIsAFile", Headless({"--data-dir", "f"}));
        x.files = {{"f", "text"}};
        x.message = "zorbin: --data-dir f: not a folder";
        c.push_back(x);
    }
    {
        // The two spellings name the same file, so comparing the arguments as plain text would not
        // notice the clash.
        HostileCase x = Row("ReportWouldOverwriteTheReplay", {"--headless", "--replay", "R.json", "--report", "./R.json"});
        x.files = {{"R.json", Replay()}};
        x.message = "zorbin: --report ./R.json would overwrite the replay R.json";
        c.push_back(x);
    }
    {
        // The argument holds a real newline and a real escape byte, while the expected message
        // holds their printable spellings with a backslash. The hex escape in the literal ends at
        // '[' because that is no hex digit.
        HostileCase x = Row("ControlCharactersInAnArgument", Headless({"--level", "a\nb\x1b[2J"}));
        x.message = "zorbin: level name 'a\\nb\\x1b[2J' may hold only letters, digits, '_' and '-'";
        c.push_back(x);
    }
    {
        // Twenty nines are about 1e20, beyond the largest unsigned 64-bit value of about 1.8e19,
        // so the text consists of digits only and still cannot be converted.
        HostileCase x = Row("HugeFrameCount", {"--headless", "--frames", "99999999999999999999"});
        x.message = "zorbin: --frames needs a whole number of frames, not '99999999999999999999'";
        c.push_back(x);
    }
    {
        // A file level named like an authored one finishes at once; it must not write a record.
        HostileCase x = Row("FileLevelSavesNoProgress", {"--headless", "--data-dir", "data", "--level", "L.json",
                                                         "--replay", "R.json", "--report", "out.json"});
        x.exitCode = 0;
        // The player starts at x 2 and the finish moves from x 60 to x 4, close enough to be
        // reached within the 600 frames. The level takes the name W0L00, which the replay refers
        // to.
        x.files = {{"L.json", Replaced(LevelWith(R"("name":"T")", R"("name":"W0L00")"), "[60,1]", "[4,1]")},
                   {"R.json", R"({"format":"zorbin-replay/1","level":"W0L00","maxFrames":600,"events":[]})"}};
        x.check = [](const CaseFolder& f) {
            // This has to hold for the next check to mean anything, since a run that never
            // finished would leave no record either.
            EXPECT_NE(f.Read("out.json").find(R"("outcome": "finished")"), std::string::npos);
            // In a raw string the backslash is literal, so the search matches a quote that is
            // stored escaped in the file.
            EXPECT_EQ(f.Read("data/preferences.dat").find(R"(_finished\": true)"), std::string::npos);
        };
        c.push_back(x);
    }
    return c;
}

std::vector<HostileCase> FileKindCases() {
    std::vector<HostileCase> c;
    {
        HostileCase x = Row("LevelIsAFifo", Headless({"--level", "F.json"}));
        // Opening a FIFO for reading normally blocks until a writer appears, and none does here.
        // The file kind therefore has to be noticed without such an open, or the run would hang
        // until its timeout.
        x.setup = [](const CaseFolder& f) { MakeFifo(f, "F.json"); };
        x.message = "zorbin: F.json: cannot be read (not a regular file)";
        c.push_back(x);
    }
    {
        HostileCase x = Row("ReplayIsAFifo", {"--headless", "--replay", "F.json"});
        x.setup = [](const CaseFolder& f) { MakeFifo(f, "F.json"); };
        x.message = "zorbin: F.json: cannot be read (not a regular file)";
        c.push_back(x);
    }
    {
        HostileCase x = Row("LevelIsAFolder", Headless({"--level", "D.json"}));
        x.setup = [](const CaseFolder& f) { fs::create_directory(f / "D.json"); };
        x.message = "zorbin: D.json: cannot be read (not a regular file)";
        c.push_back(x);
    }
    {
        HostileCase x = Row("LevelThroughALink", Headless({"--level", "S.json"}));
        x.exitCode = 0;
        x.files = {{"L.json", kLevel}};
        // The link's target is relative and is resolved from the folder that holds the link. The
        // run should succeed, as a link to a regular file is acceptable.
        x.setup = [](const CaseFolder& f) { fs::create_symlink("L.json", f / "S.json"); };
        c.push_back(x);
    }
    {
        HostileCase x = Row("LevelIsADanglingLink", Headless({"--level", "S.json"}));
        x.setup = [](const CaseFolder& f) { fs::create_symlink("nothing.json", f / "S.json"); };
        x.message = "zorbin: S.json: cannot be read";
        c.push_back(x);
    }
    {
        HostileCase x = Row("LevelIsUnreadable", Headless({"--level", "L.json"}));
        x.files = {{"L.json", kLevel}};
        x.setup = [](const CaseFolder& f) { ::chmod((f / "L.json").c_str(), 0); };
        // Root may read a file whatever its mode bits say, so the permission error appears only
        // when the program runs as an ordinary user.
        x.withoutPrivileges = true;
        x.message = "zorbin: L.json: cannot be read (Permission denied)";
        c.push_back(x);
    }
    {
        HostileCase x = Row("LevelTooLarge", Headless({"--level", "L.json"}));
        x.setup = [](const CaseFolder& f) {
            f.Write("L.json", "");
            // One byte past the limit: 16 * 1048576 + 1 = 16777217. Growing the file by resizing
            // spares the test from writing that much data.
            fs::resize_file(f / "L.json", (16u << 20) + 1);
        };
        x.message = "zorbin: L.json: cannot be read (larger than 16 MiB)";
        c.push_back(x);
    }
    {
        // Permissions are no damage: the file is reported and left as it is, and nothing is written.
        HostileCase x = Row("SaveFileUnreadable", Headless({"--data-dir", "data"}));
        x.exitCode = 0;
        x.files = {{"data/preferences.dat", "zorbin-prefs/1 2 00000000\n{}"}};
        // The folder is opened to everyone so that the unprivileged program could create files in
        // it. If none appear, that is the program's decision and not the effect of a missing
        // permission.
        x.setup = [](const CaseFolder& f) {
            ::chmod((f / "data").c_str(), 0777);
            ::chmod((f / "data/preferences.dat").c_str(), 0);
        };
        x.withoutPrivileges = true;
        x.message = "warning: PreferenceStore: data/preferences.dat cannot be read (Permission denied); nothing is "
                    "saved this session, so that it is not replaced";
        x.check = [](const CaseFolder& f) {
            ::chmod((f / "data/preferences.dat").c_str(), 0600);
            // The save file must be the only entry, which rules out a temporary or a backup copy
            // beside it.
            EXPECT_EQ(std::distance(fs::directory_iterator(f / "data"), fs::directory_iterator()), 1);
        };
        c.push_back(x);
    }
    {
        // The saves of the run fail as well (warned about), the report fails for good: exit 2.
        HostileCase x = Row("ReportOnAFullDisk",
                            {"--headless", "--data-dir", "data", "--replay", "R.json", "--report", "out.json"});
        x.files = {{"R.json", Replay()}};
        // A limit of 16 bytes per file stands in for the full disk: files can still be created,
        // but a longer write fails with EFBIG.
        x.fileSizeLimit = 16;
        const std::string save = "warning: PreferenceStore: could not save data/preferences.dat: cannot write "
                                 "data/preferences.dat.tmp: File too large";
        // The save warning is expected on both sides of the report's error, so the run tries to
        // save once before the report and once after it, in this order.
        x.message = save + "\nzorbin: out.json: cannot be written (cannot write out.json.tmp: File too large)\n" + save;
        x.check = [](const CaseFolder& f) {
            EXPECT_FALSE(f.Exists("out.json"));
            EXPECT_FALSE(f.Exists("out.json.tmp"));
            EXPECT_FALSE(f.Exists("data/preferences.dat.tmp"));
        };
        c.push_back(x);
    }
    return c;
}

// The windowed game and screenshots, in a session without a display.
std::vector<HostileCase> WindowCases() {
    // An empty optional unsets the variable, so the outcome does not depend on whether the tests
    // are started from a desktop session.
    const std::vector<std::pair<std::string, std::optional<std::string>>> noDisplay = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    std::vector<HostileCase> c;
    {
        HostileCase x = Row("WindowWithoutADisplay", {"--window", "200x200"});
        x.environment = noDisplay;
        x.needsWindowBuild = true;
        x.message = "zorbin: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set); use "
                    "--headless or --screenshot";
        c.push_back(x);
    }
    {
        HostileCase x = Row("WindowedUnknownLevel", {"--level", "nope"});
        x.environment = noDisplay;
        x.needsWindowBuild = true;
        // There is no display here either, yet the message is about the level: it has to be looked
        // up before the display is.
        x.message = "zorbin: {content}/levels/nope.json: cannot be read";
        c.push_back(x);
    }
    {
        // Offscreen drawing needs no display; the run keeps its data in a scratch folder.
        HostileCase x = Row("ScreenshotKeepsOutOfTheSave", {"--screenshot", "out.png", "--frames", "30", "--level", "W0L00"});
        // The GL driver's own allocations are no concern of this case in sanitizer builds.
        x.environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
        x.needsWindowBuild = true;
        x.exitCode = 0;
        x.check = [](const CaseFolder& f) { EXPECT_TRUE(f.Exists("out.png")); };
        c.push_back(x);
    }
    return c;
}

std::vector<HostileCase> LevelTextCases() {
    const auto level = [](const char* name, const std::string& text, const std::string& message) {
        HostileCase x = Row(name, Headless({"--level", "L.json"}));
        x.files = {{"L.json", text}};
        x.message = "zorbin: L.json: " + message;
        return x;
    };
    // The brackets are balanced, so the text is well-formed JSON and only its depth is wrong. At
    // 100000 levels a parser that recursed for each bracket could exhaust its stack before it
    // reported anything.
    std::string deep = LevelAnd(R"(,"debug":)" + std::string(100000, '[') + std::string(100000, ']'));
    // Byte positions count from 1. The empty text fails at byte 1, and 80 bytes of a level fail at
    // 81, just past the end. In the UTF-8 case the text up to and including the T takes 36 bytes,
    // which puts the 0xff byte at 37. 1e400 is valid JSON syntax but exceeds the range of a
    // double, about 1.8e308. The NUL and the newline are written as JSON escapes, so the parser
    // accepts them and the later checks on the decoded text must refuse them.
    return {
        level("LevelEmpty", "", "not valid JSON (byte 1)"),
        level("LevelTruncated", kLevel.substr(0, 80), "not valid JSON (byte 81)"),
        level("LevelWrongType", LevelWith("[2,1.2]", R"([2,"1.2"])"), "playerStart[1]: expected a number"),
        level("LevelHugeNumber", LevelWith("[2,1.2]", "[2,1e400]"), "not valid JSON (a number is out of range)"),
        level("LevelDeepNesting", deep, "nested deeper than 64 levels"),
        level("LevelNotUtf8", LevelWith(R"("T")", "\"T\xff\""), "not valid JSON (byte 37)"),
        level("LevelNulInATag", LevelWith("NeutralGround", "Neutral\\u0000Ground"),
              "platforms[0].tag: expected text without control characters"),
        level("LevelNewlineInAKey", LevelAnd(R"(,"na\nme":1)"), "na\\nme: unknown key"),
    };
}

// `count` coins: in a row one apart above the ground, or all on one point.
std::string Coins(int count, bool stacked) {
    // Coins in a row fill x from 1 to 4990 and then start a new row two units higher: index 0 is
    // at [1,5], index 4989 at [4990,5] and index 4990 at [1,7]. This keeps them apart and within
    // the extent of 5000.
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += i ? "," : "";
        list += stacked ? "[10,5]" : "[" + std::to_string(i % 4990 + 1) + "," + std::to_string(5 + i / 4990 * 2) + "]";
    }
    return R"(,"coins":[)" + list + "]";
}

std::vector<HostileCase> BudgetCases() {
    const auto level = [](const char* name, const std::string& text, const std::string& message) {
        HostileCase x = Row(name, Headless({"--level", "L.json"}));
        x.files = {{"L.json", text}};
        // An empty message marks a level that is within the limits, so the run is expected to
        // succeed.
        if (message.empty()) x.exitCode = 0;
        else x.message = "zorbin: L.json: " + message;
        return x;
    };
    // Has to match the platform text in kLevel character for character, or LevelWith will not find
    // it. The added platform follows the ground, which is why the messages speak of platforms[1].
    const std::string box = R"({"shape":"box","pos":[30,0.5],"size":[60,1],"tag":"NeutralGround"})";
    const auto platform = [&](const std::string& p) { return LevelWith(box, box + "," + p); };
    // The ground counts as an object: with 4999 coins the total is 5000, and coins[4999] is number
    // 5001. For the 100000 stacked coins the total is reported although the stack limit is passed
    // much earlier, at coins[64]. The ground's top is at y 1, so it adds nothing to the stack at y
    // 5. A ground of width 10000 centred on 0 reaches exactly -5000 and 5000. The box past the
    // limit ends at 4999.75 + 0.75 = 5000.5 in x, while in y it just touches -5000. The sliver's
    // last two points are 0.005 apart, half the minimum.
    return {
        level("ObjectsAtTheLimit", LevelAnd(Coins(4999, false)), ""),
        level("ObjectsOverTheLimit", LevelAnd(Coins(5000, false)), "coins[4999]: more than 5000 objects in the level"),
        level("HundredThousandStackedCoins", LevelAnd(Coins(100000, true)), "coins[4999]: more than 5000 objects in the level"),
        level("StackedAtTheLimit", LevelAnd(Coins(64, true)), ""),
        level("StackedOverTheLimit", LevelAnd(Coins(65, true)), "coins[64]: more than 64 objects overlap one point"),
        // The ground spans the whole extent: the widest scenery.
        level("ExtentAtTheLimit", LevelWith(R"("pos":[30,0.5],"size":[60,1])", R"("pos":[0,0.5],"size":[10000,1])"), ""),
        level("ExtentOverTheLimit", platform(R"({"shape":"box","pos":[4999.75,-4999.75],"size":[1.5,0.5],"tag":"Deadly"})"),
              "platforms[1]: reaches outside the level's extent (-5000 to 5000 on both axes)"),
        level("FinishFarAway", LevelWith("[60,1]", "[1e7,1]"),
              "finish: reaches outside the level's extent (-5000 to 5000 on both axes)"),
        level("SmallestShapes", platform(R"({"shape":"box","pos":[20,3],"size":[0.01,0.01],"tag":"Deadly"},)"
                                         R"({"shape":"polygon","pos":[24,3],"points":[[0,0],[0.01,0],[0.01,0.02],[0,0.02]],"tag":"Deadly"})"),
              ""),
        level("BoxTooSmallForThePhysics", platform(R"({"shape":"box","pos":[20,3],"size":[1e-30,1],"tag":"Deadly"})"),
              "platforms[1].size: expected sizes of at least 0.01"),
        level("SliverPolygon", platform(R"({"shape":"polygon","points":[[0,3],[4,3],[4,3.005]],"tag":"Deadly"})"),
              "platforms[1].points: the polygon has points closer than 0.01"),
    };
}

std::vector<HostileCase> ReplayTextCases() {
    const auto replay = [](const char* name, const std::string& text, const std::string& message) {
        HostileCase x = Row(name, {"--headless", "--replay", "R.json"});
        x.files = {{"R.json", text}};
        x.message = "zorbin: R.json: " + message;
        return x;
    };
    std::string taps;
    // All the events fall on frame 0 of a run of two frames, so the program has to work through
    // 100000 switches at once and still end normally.
    for (int i = 0; i < 100000; ++i) taps += i ? R"(,[0,"switch"])" : R"([0,"switch"])";
    HostileCase many = replay("ReplayManyEventsOnOneFrame",
                              R"({"format":"zorbin-replay/1","level":"W0L00","maxFrames":2,"events":[)" + taps + "]}", "");
    many.exitCode = 0;
    // The lambda has put its "zorbin: R.json: " prefix into the message, which must go because
    // this run succeeds.
    many.message.clear();
    // 1e30 is a whole number but lies far above 4294967295, the largest 32-bit value. The frame
    // 99999999999 is past both that and the stated limit of 10000000.
    return {
        many,
        replay("ReplayEmpty", "", "not valid JSON"),
        replay("ReplayHugeSeed", Replay("W0L00", R"(,"seed":1e30)"), "seed: expected a whole number from 0 to 4294967295"),
        replay("ReplayHugeFrame", R"({"format":"zorbin-replay/1","level":"W0L00","events":[[99999999999,"switch"]]})",
               "events[0][0]: expected a frame from 0 to 10000000"),
        replay("ReplayDeepNesting", std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 64 levels"),
    };
}

}  // namespace

// kLevel and kHeadless are globals with constructors, so this must not be called from another
// file's static initialiser, which may run before they exist.
std::vector<HostileCase> HostileCases::All() {
    std::vector<HostileCase> all;
    for (auto part : {ScratchCases(), ArgumentCases(), FileKindCases(), WindowCases(), LevelTextCases(), BudgetCases(), ReplayTextCases()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both macros have to come from the build as strings; without them this file does not compile.
std::string HostileCases::Executable() { return ZORBIN_EXE; }
std::string HostileCases::ContentFolder() { return ZORBIN_CONTENT; }

// Decided at compile time. A ZORBIN_HAS_SDL that is not defined counts as 0 in #if and gives
// false.
bool HostileCases::HasWindowBuild() {
#if ZORBIN_HAS_SDL
    return true;
#else
    return false;
#endif
}

}  // namespace zorbin::test
