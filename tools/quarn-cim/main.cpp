// quarn-cim: CIM requests from the command line, answered by the providers in this process.
#include "verbs.h"

#include "broker/text.h"

#include <fmt/core.h>

#include <cstdlib>

namespace quarn::cli {

using namespace broker;

namespace {

// An error is shown even without --verbose. A trace line does not count as an error whatever its
// level, so it needs --verbose.
void showLog(const LogLine& line, bool verbose)
{
    const bool error = !line.trace && line.level == CMPI_SEV_ERROR;
    const char* label = error ? "error" : line.trace ? "trace" : "log";
    if (error || verbose)
        fmt::print(stderr, "{}: {}{}{}\n", label, line.id, line.id.empty() ? "" : ": ", line.text);
}

Status execute(const Command& command)
{
    // Passed on through the environment, replacing any value already there, and before the Broker
    // is constructed.
    if (!command.config.empty())
        setenv("QUARN_CONFIG", command.config.c_str(), 1);
    const Printer& printer = command.json ? jsonPrinter() : textPrinter();

    Options options;
    // The callbacks hold references to the command and the printer, both of which outlive the
    // Broker declared below.
    options.onLog = [&](const LogLine& line) { showLog(line, command.verbose); };
    options.onViolation = [](const std::string& text) { fmt::print(stderr, "violation: {}\n", text); };
    // Flushed after each indication, so that a reader at the other end of a pipe sees it at once
    // and not when the buffer fills.
    options.onIndication = [&](const Indication& indication) {
        printer.print(indication);
        std::fflush(stdout);
    };
    Broker cim(std::move(options));
    return run(command, cim, printer);
}

// A failed flush turns success into a failure but does not hide an earlier one. The nested call
// gets a failing status, so it cannot nest again.
int report(const Status& status)
{
    // Flushed first, so that a failure comes after the objects that were delivered before it.
    if (std::fflush(stdout) != 0 && status.ok())
        return report({CMPI_RC_ERR_FAILED, "cannot write the output"});
    if (!status.ok())
        fmt::print(stderr, "{}\n", toText(status));
    return status.code;
}

} // namespace
} // namespace quarn::cli

int main(int argc, char** argv)
{
    using namespace quarn::cli;
    try {
        const auto parsed = parseCommandLine(argc, argv);
        if (const int* exitStatus = std::get_if<int>(&parsed))
            return *exitStatus;
        return report(execute(std::get<Command>(parsed)));
    } catch (const SyntaxError& error) {
        // Some bad arguments are found only while the request is carried out, such as
        // --result-role with "rin". They end with the same status as those that CLI11 rejects.
        fmt::print(stderr, "{}\nRun with --help for more information.\n", error.what());
        return usageError;
    } catch (const Failure& failure) {
        return report(failure.status());
    } catch (const std::exception& error) {
        return report({CMPI_RC_ERR_FAILED, error.what()});
    }
}
