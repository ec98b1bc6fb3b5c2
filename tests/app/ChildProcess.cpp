/*
 * Forks and executes a program, collects its two output streams through pipes until both close or
 * the time runs out, then reaps it and translates its wait status. The child sets up its streams,
 * environment, folder and limits between fork and exec, and any checked step that fails there ends
 * it with a line on the captured error stream.
 */
#include "tests/app/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace zorbin::test {

namespace {

// Uses write and _exit because the forked child holds copies of the parent's stdio buffers and
// exit handlers, which must not run twice.
[[noreturn]] void ChildFails(const char* what) {
    const std::string line = std::string("ChildProcess: ") + what + " failed\n";
    (void)!::write(2, line.data(), line.size());
    ::_exit(127);
}

}  // namespace

ChildProcess::Result ChildProcess::Run(const std::string& program, const Options& options) {
    int outPipe[2], errPipe[2];
    // dup2 clears the close-on-exec flag on its copies, so the program keeps descriptors 1 and 2
    // but not the pipe ends themselves.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, 0);
        for (const auto& [name, value] : options.environment) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) ChildFails("chdir");
        if (options.fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails("setrlimit");
        }
        if (options.withoutPrivileges && ::geteuid() == 0) {
            // The order matters: once setuid has given up root, the groups can no longer be
            // changed.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ChildFails("setuid");
        }
        ::execv(program.c_str(), cargv.data());
        ChildFails("exec");
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    Result result;
    if (pid < 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The child made itself a group leader, so the negative id also reaches processes it
            // started. The signal field then reports SIGKILL.
            result.timedOut = true;
            ::kill(-pid, SIGKILL);
            break;
        }
        // An interrupted poll goes back to the deadline check, so signals cannot extend the wait.
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up must lead to a read as well: the read that returns 0 is what closes the
            // pipe and counts it as done. poll ignores entries whose descriptor is -1.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) ::close(f.fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace zorbin::test
