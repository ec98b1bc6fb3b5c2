#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace zorbin {

// One scripted key press: down at `frame` (counted from the run's first frame), up at the next.
struct ScriptedKeyPress {
    int frame = 0;
    KeyCode key = KeyCode::None;
};

// What the command line asked for. Parsing never exits; the caller prints `error` (one
// line) and exits with code 2.
struct CommandLineOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    std::optional<int> frames;
    int windowWidth = 1280;
    int windowHeight = 720;
    std::optional<std::string> dataDir;
    std::optional<std::string> level;
    std::optional<std::string> replay;
    std::optional<std::string> report;
    std::optional<std::string> record;
    std::optional<std::string> screenshot;
    std::optional<std::string> scene;
    std::optional<std::string> keys;
    bool traceScenes = false;
    bool dev = false;
    std::optional<std::string> language;  // "zh" or "en"
    std::optional<std::string> exportProgress;
    std::optional<std::string> importProgress;
};

class CommandLine final {
public:
    // Empty with `error` set when an argument is unknown or malformed.
    static std::optional<CommandLineOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // Reads "Key@frame,..." (Key one of Escape, Return, Space, Shift, Left, Right, Up, Down, F2, F3;
    // frame a whole number from 0). Entries it cannot read land in `skipped`, as written.
    static std::vector<ScriptedKeyPress> ParseKeys(const std::string& list, std::vector<std::string>& skipped);
};

}  // namespace zorbin
