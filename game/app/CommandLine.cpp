/*
 * Turns the argument list into CommandLineOptions, or into one error message. Parse first walks
 * the arguments, checking each value by itself, and then checks which flags may go together, so
 * their order on the command line does not matter. It stores the --keys text unread; the
 * application later hands that text to ParseKeys, which skips bad entries where Parse would stop.
 * Numbers in both go through the same strict integer reader.
 */
#include "game/app/CommandLine.h"

#include <charconv>

namespace zorbin {

namespace {
// The whole text must be a decimal int: "12x" stops at the x and fails, as do "", "+5", " 5" and
// values too large for an int. "-5" is accepted, so callers check the sign themselves. `out` may
// have been written even when the result is false, as with "12x".
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. Both sides must lie within 64 to 16384, ends included. A failure can leave `w`
// or `h` changed.
bool ParseWindow(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
           h <= 16384;
}
}  // namespace

// One string literal, so the caller frees nothing. It is kept by hand: a flag added to Parse needs
// its line here too.
const char* CommandLine::Usage() {
    return "usage: zorbin [options]\n"
           "  --fullscreen             play in full screen\n"
           "  --window WxH             window size (default 1280x720)\n"
           "  --data-dir DIR           keep saved data in DIR\n"
           "  --language zh|en         show the game in Chinese or English (kept for later runs)\n"
           "  --headless --frames N    run N frames without window or sound\n"
           "  --level NAME_OR_PATH     play one level\n"
           "  --replay FILE            (with --headless --level) play a replay;\n"
           "                           with --screenshot, picture the replayed run\n"
           "  --report OUT.json        (with --replay) write the run's report\n"
           "  --record FILE            (with --level) record a replay\n"
           "  --screenshot OUT.png     (with --frames) save the last frame\n"
           "  --scene NAME             start at a scene of the menu path, Betatest, Demo or\n"
           "                           MobileDemo (after the consent check)\n"
           "  --keys \"Key@frame,...\"  press keys at frames of the run (Escape, Return, Space,\n"
           "                           Shift, Left, Right, Up, Down, F2, F3)\n"
           "  --trace-scenes           print \"scene NAME frame N\" for every scene load\n"
           "  --dev                    developer tools (always on in debug builds): F3 shows the\n"
           "                           frame rate, F2 the developer overlay\n"
           "  --export-progress FILE   write the whole progress (records, achievements,\n"
           "                           leaderboard entries and their runs) to FILE\n"
           "  --import-progress FILE   merge a progress file into the saved progress\n"
           "  --version                print the version\n"
           "  --help                   print this help\n";
}

// The first problem ends parsing with nullopt and a message in `error` that already carries the
// program's prefix. A flag given twice keeps its last value. --help and --version do not stop the
// walk, so an unknown argument after them is still an error.
std::optional<CommandLineOptions> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLineOptions o;
    // Fetches the value after a flag and moves `i` onto it, so the loop's own step then passes it:
    // for "--frames 60" at index 0, `i` becomes 1 and the loop goes on at 2. An empty value counts
    // as missing. The value is taken whatever it looks like, so "--level --dev" asks for a level
    // named "--dev".
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "zorbin: " + flag + " needs a value (see --help)";
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frames") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            int n = 0;
            // Zero is accepted here; a screenshot run asks for at least 1 itself.
            if (!ParseInt(*v, n) || n < 0) {
                error = "zorbin: --frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--window") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // Writes straight into the options, which is harmless on failure because they are
            // discarded with the return.
            if (!ParseWindow(*v, o.windowWidth, o.windowHeight)) {
                error = "zorbin: --window needs WIDTHxHEIGHT (64 to 16384), not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--trace-scenes") {
            o.traceScenes = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--language") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            // Main relies on this check and treats everything other than en as Chinese.
            if (*v != "zh" && *v != "en") {
                error = "zorbin: --language needs zh or en, not '" + *v + "'";
                return std::nullopt;
            }
            o.language = *v;
        } else if (a == "--data-dir" || a == "--level" || a == "--replay" || a == "--report" || a == "--record" ||
                   a == "--screenshot" || a == "--scene" || a == "--keys" || a == "--export-progress" ||
                   a == "--import-progress") {
            // These flags share one fetch because their text is stored as given. `a` still names
            // the flag after `i` has moved, so exactly one of the lines below matches.
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (a == "--data-dir") o.dataDir = *v;
            if (a == "--level") o.level = *v;
            if (a == "--replay") o.replay = *v;
            if (a == "--report") o.report = *v;
            if (a == "--record") o.record = *v;
            if (a == "--screenshot") o.screenshot = *v;
            if (a == "--scene") o.scene = *v;
            if (a == "--keys") o.keys = *v;
            if (a == "--export-progress") o.exportProgress = *v;
            if (a == "--import-progress") o.importProgress = *v;
        } else {
            error = "zorbin: unknown argument '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // A transfer ends the program before a scene is run, so flags that describe a run are refused
    // and not silently ignored.
    if (o.exportProgress || o.importProgress) {
        if (o.exportProgress && o.importProgress) {
            error = "zorbin: --export-progress and --import-progress go one at a time";
            return std::nullopt;
        }
        if (o.headless || o.level || o.replay || o.record || o.screenshot || o.frames) {
            error = "zorbin: --export-progress and --import-progress go only with --data-dir";
            return std::nullopt;
        }
    }
    // From here on, a frame count implies a run without a player, which the windowed runner relies
    // on.
    if (o.frames && !o.headless && !o.screenshot) {
        error = "zorbin: --frames goes with --headless or --screenshot";
        return std::nullopt;
    }
    // A headless run has no window to close, so it needs an end from outside: a frame count or the
    // length of a replay.
    if (o.headless && !o.frames && !o.replay) {
        error = "zorbin: --headless needs --frames N or --replay FILE";
        return std::nullopt;
    }
    // Both choose where the run starts, and neither has precedence.
    if (o.scene && o.level) {
        error = "zorbin: --scene and --level cannot go together";
        return std::nullopt;
    }
    if (o.keys && o.replay) {
        error = "zorbin: --keys does not go with --replay (a replay brings its own input)";
        return std::nullopt;
    }
    if (o.report && !o.replay) {
        error = "zorbin: --report goes with --replay";
        return std::nullopt;
    }
    return o;
}

// Gives the presses in list order, not sorted by frame, and appends bad entries to `skipped`
// without clearing it. "Escape@30,,Left@x" yields Escape at frame 30, passes over the empty entry
// and skips "Left@x".
std::vector<ScriptedKeyPress> CommandLine::ParseKeys(const std::string& list, std::vector<std::string>& skipped) {
    // Names match exactly, including case and spaces: "escape@3" and " Left@3" are both skipped.
    // Each name stands once, so an entry adds at most one press.
    static constexpr std::pair<const char*, KeyCode> kKeys[] = {
        {"Escape", KeyCode::Escape}, {"Return", KeyCode::Return}, {"Space", KeyCode::Space},
        {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow}, {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow}, {"Shift", KeyCode::LeftShift}, {"F2", KeyCode::F2},
        {"F3", KeyCode::F3}, {"Tab", KeyCode::Tab}, {"R", KeyCode::R}, {"T", KeyCode::T},
        {"W", KeyCode::W},
    };
    std::vector<ScriptedKeyPress> presses;
    // The last entry sets `begin` to the size plus one, which ends the loop. When `begin` equals
    // the size, after a trailing comma or with an empty list, substr gives an empty entry that is
    // passed over.
    for (size_t begin = 0; begin <= list.size();) {
        size_t end = list.find(',', begin);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(begin, end - begin);
        begin = end + 1;
        if (entry.empty()) continue;
        const size_t at = entry.find('@');
        int frame = -1;
        // Everything after the first @ must be the number, so "Left@3@4" is skipped. Frame 0 is
        // valid.
        if (at == std::string::npos || !ParseInt(entry.substr(at + 1), frame) || frame < 0) {
            skipped.push_back(entry);
            continue;
        }
        const std::string name = entry.substr(0, at);
        bool known = false;
        for (const auto& [keyName, code] : kKeys)
            if (name == keyName) {
                presses.push_back({frame, code});
                known = true;
            }
        // A well-formed entry with an unknown key name is reported just like a malformed one.
        if (!known) skipped.push_back(entry);
    }
    return presses;
}

}  // namespace zorbin
