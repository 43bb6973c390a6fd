/*
 * Runs the simulator's command line through a shell and checks its exit status and its output.
 * Each lab is given as text, which simulate() writes to the file that labFile() names, and removes
 * once the command has ended. That name depends on the process id alone, so one process must not
 * run simulate() twice at a time.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string output; ///< Standard output and error.
};

std::string simulator()
{
    const char* chosen = std::getenv("QUARN_SIM");
    // Without the variable, the path is worked out from the running test itself: for a test in
    // /build/tests it is /build/tests/../bin/quarn-sim.
    return chosen ? fs::path(chosen) : fs::read_symlink("/proc/self/exe").parent_path() / "../bin/quarn-sim";
}

std::string labFile()
{
    return fs::temp_directory_path() / ("quarn-lab-" + std::to_string(getpid()) + ".toml");
}

Outcome simulate(const std::string& lab, const std::string& command)
{
    // The stream is a temporary, closed at the end of this statement, so the whole text is in the
    // file before the command starts.
    std::ofstream(labFile()) << lab;
    const std::string script = "'" + simulator() + "' '" + labFile() + "' -- " + command + " 2>&1";
    FILE* pipe = popen(script.c_str(), "r");
    std::string output;
    // The character is kept in an int, as EOF lies outside the range of the characters read.
    // Reading to the end before pclose() also keeps the command from blocking on a full pipe.
    for (int c = 0; (c = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(c);
    const int status = pclose(pipe);
    fs::remove(labFile());
    return {WEXITSTATUS(status), output};
}

TEST(SimulatorCommand, GetsSettingsThatAreGoneAfterwards)
{
    // The command succeeds only if the settings mention the system, and then prints their path and
    // nothing else.
    const Outcome outcome =
        simulate("[one]", R"(sh -c 'grep -q one "$QUARN_CONFIG" && printf %s "$QUARN_CONFIG"')");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.output.starts_with('/')) << outcome.output;
    // The directory must be gone as well, not just the file in it.
    EXPECT_FALSE(fs::exists(fs::path(outcome.output).parent_path()));
}

TEST(SimulatorCommand, GivesItsStatus)
{
    EXPECT_EQ(simulate("[one]", "sh -c 'exit 7'").status, 7);
    // The command signals its parent and then sleeps, so a prompt end with 128 + 15 = 143 has to
    // come from the signal.
    EXPECT_EQ(simulate("[one]", "sh -c 'kill -TERM $PPID; exec sleep 60'").status, 128 + SIGTERM);
    EXPECT_EQ(simulate("[one]", "./no-such-command").status, 127);
    EXPECT_EQ(simulate("[one]", "").status, 64);
}

TEST(SimulatorCommand, DoesNotRunWithABadLab)
{
    // Each message starts with the line of the lab text, counted from 1; a disk given twice is
    // reported at its second table.
    const std::pair<const char*, const char*> cases[] = {
        {"[one]\nhost = '0.0.0.0'", ":2: The host must be a loopback address"},
        {"[one]\nhost = ", ":2: "},
        {"[one]\n[[one.discs]]", ":2: No such table: discs"},
        {"[[one.disks]]\nname = 'a'\nraidstate = 'spare'", ":3: raidstate is no element of disks"},
        {"[[one.disks]]\nname = 'a'\n[[one.disks]]\nname = 'a'", ":3: The disk a already exists"},
        {"[one]\n[[one.luns]]\npath = '/vol/v/l'\nserial-number = 'x'", ":2: No such volume: v"},
        {"[generate]\nluns = 1\nmapped = 2", ":3: Expected a number from 0 to 1"},
    };
    for (const auto& [lab, message] : cases) {
        const Outcome outcome = simulate(lab, "true");
        // The command given is true, which would end with 0 if its status were passed on.
        EXPECT_EQ(outcome.status, 125) << lab;
        EXPECT_TRUE(outcome.output.starts_with("quarn-sim: " + labFile() + message)) << outcome.output;
    }
}

} // namespace
} // namespace quarn::test
