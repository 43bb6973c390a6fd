/*
 * Turns the argument vector into a Command, or into an exit status when there is nothing to run.
 * Options and verbs are first registered with CLI11, bound by reference to the one Command that
 * parseCommandLine owns, so parsing fills it in place and the callback of the chosen subcommand
 * records the verb. Targets and assignments stay plain text here; they are interpreted later,
 * against the schema, when the verb is carried out.
 */
#include "command_line.h"

#include "broker/tsv.h"

#include <CLI/CLI.hpp>

namespace quarn::cli {
namespace {

constexpr const char* footer = R"(A PATH is as this program prints it; the namespace is optional:
  'root/quarn:QUARN_Node.CreationClassName="QUARN_Node",Name="..."'

A VALUE gets its type from the schema:
  ElementName=web          a string, number, true or false, as it is
  Sizes=1,2                an array; also Sizes=1 Sizes=2, and Names='"a,b","c"'
  Pool=PATH                a reference; repeat the name for an array of them
  Goal='Class{A=1, B="x"}' an embedded instance
  ElementName              null

On failure the exit status is the CMPI code (6: not found, 7: not supported); after a usage error it is 64.)";

// The options keep references into the command, so it must outlive the call to app.parse.
void addGlobalOptions(CLI::App& app, Command& command)
{
    // Runs only when --properties is given; without it the command keeps its default PropertyList.
    // "A,B" becomes the two names A and B.
    const auto setProperties = [&](const std::string& list) {
        const auto names = broker::split(list, ",");
        command.properties = broker::PropertyList(std::vector<broker::Name>(names.begin(), names.end()));
    };
    app.add_option("--config", command.config, "Settings (default: $QUARN_CONFIG, else /etc/quarn/smis.toml)")
        ->type_name("FILE");
    app.add_option("--namespace", command.nameSpace, "Namespace (default: where the class is registered)")
        ->type_name("NS");
    app.add_option_function<std::string>("--properties", setProperties, "Ask for these properties only")
        ->type_name("A,B");
    app.add_flag("--json", command.json, "Print one JSON object a line");
    app.add_flag("--verbose", command.verbose, "Show the providers' log and trace lines");
}

void addVerbs(CLI::App& app, Command& command)
{
    const auto add = [&](const char* name, Verb verb, const char* target, const char* description) {
        CLI::App* sub = app.add_subcommand(name, description)->group("Verbs");
        // The verb is captured by value because the callback runs during parsing, long after this
        // lambda has returned.
        sub->callback([&command, verb] { command.verb = verb; });
        // A null target is for a verb that takes none, as "classes" does; for the others the
        // target is mandatory.
        if (target)
            sub->add_option(target, command.target)->required()->type_name("");
        return sub;
    };
    const auto addTraversal = [&](const char* name, Verb verb, const char* description) {
        CLI::App* sub = add(name, verb, "PATH", description);
        // The traversal verbs all write to the same filter. They cannot mix, since at most one
        // subcommand is accepted.
        broker::AssociationFilter& filter = command.filter;
        sub->add_option("--assoc-class", filter.assocClass, "Only through associations of this class");
        sub->add_option("--result-class", filter.resultClass, "Only results of this class");
        sub->add_option("--role", filter.role, "Only where the object plays this role");
        sub->add_option("--result-role", filter.resultRole, "Only where the other end plays this role");
    };

    add("classes", Verb::Classes, nullptr, "List the registered classes");
    add("ein", Verb::EnumerateNames, "CLASS", "CLASS: list its instances' paths, subclasses included");
    add("ei", Verb::Enumerate, "CLASS", "CLASS: list its instances, subclasses included");
    add("gi", Verb::Get, "PATH", "PATH: get an instance");
    add("di", Verb::Delete, "PATH", "PATH: delete an instance");
    // At least one assignment is required here, whereas "cm" below may go without, as a method
    // need not take arguments.
    add("mi", Verb::Modify, "PATH", "PATH NAME=VALUE...: modify an instance")
        ->add_option("PROPERTIES", command.assignments)
        ->required()
        ->type_name("NAME=VALUE");
    addTraversal("ain", Verb::AssociatorNames, "PATH: list the paths of the objects associated with it");
    addTraversal("ai", Verb::Associators, "PATH: list the objects associated with it");
    addTraversal("rin", Verb::ReferenceNames, "PATH: list the paths of the associations that refer to it");
    addTraversal("ri", Verb::References, "PATH: list the associations that refer to it");
    // Positionals are filled in the order they are added. "cm PATH Start A=1 B=2" thus gives the
    // target PATH, the method Start and the assignments A=1 and B=2.
    CLI::App* call = add("cm", Verb::CallMethod, "PATH", "PATH METHOD NAME=VALUE...: call a method");
    call->add_option("METHOD", command.method)->required()->type_name("");
    call->add_option("ARGUMENTS", command.assignments)->type_name("NAME=VALUE");
    add("watch", Verb::Watch, "CLASS", "CLASS: print its lifecycle indications until interrupted");
}

} // namespace

std::variant<Command, int> parseCommandLine(int argc, char** argv)
{
    Command command;
    CLI::App app("Puts CIM requests to the QUARN providers, without a CIM server.", "quarn-cim");
    // This has to come before the verbs are added, because a subcommand inherits fallthrough when
    // it is created. It lets a global option follow the verb, as in "gi PATH --json". The minimum
    // of 0 verbs leaves a missing one to the check after parsing.
    app.fallthrough()->require_subcommand(0, 1)->footer(footer);
    app.get_formatter()->label("SUBCOMMAND", "VERB ...");
    addGlobalOptions(app, command);
    addVerbs(app, command);
    try {
        app.parse(argc, argv);
        // Checked only now, so that a misspelt verb is reported as what it is.
        if (app.get_subcommands().empty())
            throw CLI::RequiredError("A verb");
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a request for help as a ParseError too. exit prints the fitting text and
        // returns 0 for help; its various error codes are all turned into the one usage status.
        return app.exit(error) == 0 ? 0 : usageError;
    }
    return command;
}

} // namespace quarn::cli
