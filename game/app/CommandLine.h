#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorbin {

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
    std::optional<std::string> exportProgress;
    std::optional<std::string> importProgress;
};

class CommandLine final {
public:
    // Empty with `error` set when an argument is unknown or malformed.
    static std::optional<CommandLineOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace zorbin
