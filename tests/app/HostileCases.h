#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zorbin::test {

class CaseFolder;

// One hostile command line: the files it finds, the arguments and the environment it is given,
// and what it must answer. "{dir}" in arguments, environment values and the message stands for
// the case's folder (the working folder of the run), "{content}" for the content folder.
struct HostileCase {
    std::string name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
    int exitCode = 2;
    // The whole of stderr without its last newline: the one line of an error, after the warnings
    // of a run that went wrong on the way; empty: silent.
    std::string message;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // Runs before the program with the files in place (FIFOs, links, modes).
    std::function<void(const CaseFolder&)> setup;
    // Names made by the setup, as "{name}" -> text, for arguments, environment and message.
    std::function<std::vector<std::pair<std::string, std::string>>(const CaseFolder&)> placeholders;
    // Runs after it, for what the case must leave behind.
    std::function<void(const CaseFolder&)> check;
    std::set<std::string> outputs;  // files the program may rewrite
    bool withoutPrivileges = false;
    long long fileSizeLimit = -1;
    bool needsWindowBuild = false;
};

// gtest prints parameters of failed cases; the files can be megabytes.
inline void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileCases final {
public:
    static std::vector<HostileCase> All();
    static std::string Executable();
    static std::string ContentFolder();
    static bool HasWindowBuild();
};

}  // namespace zorbin::test
