#include "process.h"

#include <fmt/core.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>

namespace quarn::sim {
namespace {

constexpr int notExecutable = 126;
constexpr int notFound = 127;
constexpr int killedBySignal = 128;

sigset_t signalSet(std::initializer_list<int> signals)
{
    sigset_t set;
    sigemptyset(&set);
    for (const int each : signals)
        sigaddset(&set, each);
    return set;
}

const sigset_t heldSignals = signalSet({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD});

siginfo_t nextSignal()
{
    siginfo_t info{};
    TEMP_FAILURE_RETRY(sigwaitinfo(&heldSignals, &info));
    return info;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& each : texts)
        pointers.push_back(each.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A copy, because setenv is not safe while other threads run.
std::vector<std::string> environmentWith(const std::string& name, const std::string& value)
{
    const std::string prefix = name + "=";
    std::vector<std::string> variables{prefix + value};
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with(prefix))
            variables.emplace_back(*variable);
    return variables;
}

/// Returns an errno. The child inherits nothing of what holdSignals() did.
int spawn(pid_t& child, std::vector<std::string>& command, std::vector<std::string> environment)
{
    const sigset_t none = signalSet({});
    const sigset_t ignored = signalSet({SIGPIPE});
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &ignored);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawnp(&child, command.front().c_str(), nullptr, &attributes,
                                   pointersTo(command).data(), pointersTo(environment).data());
    posix_spawnattr_destroy(&attributes);
    return error;
}

} // namespace

void holdSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGCHLD, SIG_DFL); // were it inherited as ignored, the command's status would be lost
    pthread_sigmask(SIG_BLOCK, &heldSignals, nullptr);
}

void waitForInterruption()
{
    while (nextSignal().si_signo == SIGCHLD) {
    }
}

int runCommand(std::vector<std::string> command, const std::string& settingsFile)
{
    pid_t child = 0;
    if (const int error = spawn(child, command, environmentWith("QUARN_CONFIG", settingsFile))) {
        fmt::print(stderr, "quarn-sim: {}: {}\n", command.front(), std::generic_category().message(error));
        return error == ENOENT ? notFound : notExecutable;
    }

    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        const siginfo_t received = nextSignal();
        // The terminal's keys reach the whole process group, so the child has had those already.
        const bool fromKeyboard = received.si_code == SI_KERNEL && received.si_signo != SIGHUP;
        if (received.si_signo != SIGCHLD && !fromKeyboard)
            kill(child, received.si_signo);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : killedBySignal + WTERMSIG(status);
}

} // namespace quarn::sim
