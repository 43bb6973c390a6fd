/*
 * Splits the command line at the first "--": what stands before it goes to the parser, and what
 * follows becomes the command, word for word.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <sysexits.h>

namespace quarn::sim {

Options parseOptions(int argc, char** argv)
{
    Options options;
    CLI::App app("Serves the storage systems of a lab on loopback addresses, until interrupted.",
                 "quarn-sim");
    app.add_option("LAB", options.labFile, "The lab, a TOML file")->required();
    app.add_flag("--control", options.control, "Follow a test's orders on the standard input, until it ends");
    app.footer(
        "quarn-sim LAB -- COMMAND...\n  serves them for the length of COMMAND, with QUARN_CONFIG set to "
        "settings that\n  manage them, and exits with its status.");

    // The command is kept from the parser, which would take brackets and quotes in it apart.
    char** const end = argv + argc;
    // Compares texts, not pointers. In "quarn-sim lab.toml -- sh -c ls" the index is 2, so the
    // parser sees 2 arguments and the command gets 3. Without a "--" the parser sees them all.
    char** const dashes = std::find(argv, end, std::string_view("--"));
    try {
        app.parse(static_cast<int>(dashes - argv), argv);
        if (dashes != end) {
            options.command.assign(dashes + 1, end);
            if (options.command.empty())
                throw CLI::RequiredError("A command after --");
            if (options.control)
                throw CLI::ExcludesError("--control", "a command");
        }
    } catch (const CLI::ParseError& error) {
        // The two errors thrown above land here as well. app.exit prints the help or the message,
        // and gives 0 for help.
        std::exit(app.exit(error) == 0 ? EX_OK : EX_USAGE);
    }
    return options;
}

} // namespace quarn::sim
