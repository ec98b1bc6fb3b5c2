#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorbin::test {

// Runs a program the way a shell would, with its output captured and a hang turned into a
// failure instead of a stuck test.
class ChildProcess final {
public:
    struct Options {
        std::vector<std::string> args;
        std::filesystem::path workingFolder;
        // Set (a value) or unset (none) in the inherited environment.
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        // As root, run as the unprivileged user "nobody" so that file permissions apply.
        bool withoutPrivileges = false;
        // RLIMIT_FSIZE in bytes; a write past it fails with EFBIG (SIGXFSZ is ignored).
        long long fileSizeLimit = -1;
        int timeoutSeconds = 20;
    };
    struct Result {
        int exitCode = -1;  // -1 when killed by a signal
        int signal = 0;
        bool timedOut = false;
        std::string out;
        std::string err;
    };

    static Result Run(const std::string& program, const Options& options);
    // The id "nobody" runs as, for files it must be able to write.
    static constexpr unsigned kNobody = 65534;
};

}  // namespace zorbin::test
