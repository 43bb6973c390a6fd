/*
 * Starts a program with its stdout and stderr on two pipes and gathers both into one Outcome.
 * readSome takes in what has arrived, awaitOutput repeats it until a text turns up, and finish
 * repeats it until both pipes close and then reaps the child. The other functions build command
 * lines for the programs under test.
 */
#include "harness/child_process.h"

#include "broker/tsv.h"
#include "harness/prefix.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <system_error>
#include <utility>

namespace quarn::test {

std::vector<std::string> Outcome::lines() const
{
    const auto pieces = broker::split(out, "\n");
    return {pieces.begin(), pieces.end()};
}

ChildProcess::ChildProcess(std::vector<std::string> command)
{
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int out[2];
    int err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    mPipes = {out[0], err[0]};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 lack close-on-exec, so the child keeps them as its stdout and
    // stderr, while the original pipe ends close when it starts the program.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const int error = posix_spawnp(&mPid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While we held a write end, read would never report the end of the stream.
    close(out[1]);
    close(err[1]);
    if (error != 0) {
        // The destructor does not run for a constructor that throws, so the read ends are closed
        // here.
        close(out[0]);
        close(err[0]);
        throw std::system_error(error, std::generic_category(), command.front());
    }
}

ChildProcess::~ChildProcess()
{
    // Without the kill, finish would wait for as long as the child cares to run.
    signal(SIGKILL);
    finish();
}

bool ChildProcess::readSome()
{
    if (mPipes[0] < 0 && mPipes[1] < 0)
        return false;
    // poll ignores a descriptor of -1 and leaves its revents 0, so one closed stream does not
    // disturb the other.
    pollfd waits[] = {{mPipes[0], POLLIN}, {mPipes[1], POLLIN}};
    poll(waits, 2, -1);
    for (size_t i = 0; i < mPipes.size(); ++i) {
        if (!waits[i].revents)
            continue;
        char buffer[4096];
        if (const ssize_t size = read(mPipes[i], buffer, sizeof buffer); size > 0)
            (i == 0 ? mOutcome.out : mOutcome.err).append(buffer, static_cast<size_t>(size));
        else
            close(std::exchange(mPipes[i], -1));
    }
    return true;
}

bool ChildProcess::awaitOutput(const std::string& text)
{
    // Searches everything gathered so far, so a text that came earlier, or in two pieces, is found
    // too.
    while (mOutcome.out.find(text) == std::string::npos && mOutcome.err.find(text) == std::string::npos)
        if (!readSome())
            return false;
    return true;
}

void ChildProcess::signal(int number) const
{
    if (mPid > 0)
        kill(mPid, number);
}

Outcome ChildProcess::finish()
{
    // Reading comes before waiting, since a child blocked on a full pipe would never exit.
    while (readSome()) {
    }
    // Exit code 3 gives 3, and death by SIGKILL (9) gives 137. Clearing mPid makes a second finish
    // return the same outcome, and keeps signal from hitting a process that has reused the number.
    if (int status = 0; mPid > 0 && waitpid(std::exchange(mPid, 0), &status, 0) > 0)
        mOutcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return mOutcome;
}

std::vector<std::string> emulated(std::vector<std::string> command)
{
    // The emulator's words go in front: "a|-b" and the command "p x" give "a -b p x".
    if (*QUARN_EMULATOR) {
        const auto emulator = broker::split(QUARN_EMULATOR, "|");
        command.insert(command.begin(), emulator.begin(), emulator.end());
    }
    return command;
}

std::vector<std::string> cimCommand(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), testPrefix() + "/bin/quarn-cim");
    return emulated(std::move(arguments));
}

const char* deathTestStyle()
{
    return *QUARN_EMULATOR ? "fast" : "threadsafe";
}

Outcome runCim(std::vector<std::string> arguments)
{
    return ChildProcess(cimCommand(std::move(arguments))).finish();
}

} // namespace quarn::test
