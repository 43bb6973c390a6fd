// Other programs, run from a test.
#pragma once

#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

namespace quarn::test {

struct Outcome {
    int status = 0; ///< The exit status, or 128 plus the signal that ended it.
    std::string out;
    std::string err;

    std::vector<std::string> lines() const;
};

/// Inherits the environment, and so the Lab's settings. It is killed if the test leaves without finish().
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Reads until either stream has held the text. False if the child closed both first.
    bool awaitOutput(const std::string& text);
    void signal(int number) const;
    Outcome finish();

private:
    bool readSome();

    pid_t mPid = 0;
    std::array<int, 2> mPipes{}; ///< From its stdout and stderr; -1 once closed.
    Outcome mOutcome;
};

/// A command that runs one of the programs under test, through the emulator that they may need.
std::vector<std::string> emulated(std::vector<std::string> command);

/// The command that runs quarn-cim from the tree under test.
std::vector<std::string> cimCommand(std::vector<std::string> arguments);

/// How a death test starts its child. Under an emulator, re-executing the test would run it without one.
const char* deathTestStyle();

Outcome runCim(std::vector<std::string> arguments);

} // namespace quarn::test
