#pragma once

namespace zorbin {

// The game's entry point behind main(): parses the command line and runs the game in a
// window or headless. Returns the process exit code.
class Application final {
public:
    static int Main(int argc, char** argv);
};

}  // namespace zorbin
