/*
 * Carries out one Command against the broker. The target is resolved to a Path, the verb selects
 * the broker call, and the Status of that call is returned for the caller to report. Objects go to
 * the Printer on the way, either from a callback as each one is delivered or from a list once the
 * response is complete. A failing Status therefore does not mean that nothing was printed.
 */
#include "verbs.h"

#include "assignments.h"
#include "broker/text.h"

#include <fmt/core.h>

#include <csignal>

namespace quarn::cli {

using namespace broker;

namespace {

template <class T>
Status printAll(const Response<std::vector<T>>& response, const Printer& printer)
{
    // Printed whatever the status says, so that objects delivered along with a failure are still
    // shown.
    for (const T& object : response.value)
        printer.print(object);
    return response;
}

Path targetPath(const Command& command, const Schema& schema)
{
    Path path = parsePath(command.target, schema);
    // A namespace written in the path wins over --namespace. If neither is given, it stays empty.
    if (path.nameSpace.empty())
        path.nameSpace = command.nameSpace;
    return path;
}

/// In CIM the result class of a request for references is the association's class, and there is no other end.
AssociationFilter referenceFilter(const AssociationFilter& given)
{
    if (!given.resultRole.empty() || (!given.assocClass.empty() && !given.resultClass.empty()))
        throw SyntaxError(
            "rin and ri take no --result-role, and only one of --assoc-class and --result-class");
    // At most one of the two classes is set at this point, so joining them picks the one given:
    // "A" + "" is "A". With neither, the result class stays empty.
    return {.resultClass = given.assocClass + given.resultClass, .role = given.role};
}

Status get(const Path& path, const Command& command, Broker& cim, const Printer& printer)
{
    // Unlike a list, a single instance is printed only on success.
    auto response = cim.get(path, command.properties);
    if (response.ok())
        printer.print(response.value);
    return response;
}

Status modify(const Path& path, const Command& command, Broker& cim)
{
    // The assignments are read against the schema of the class in the path. The list sent along
    // names exactly the properties that were assigned.
    const Instance change{path, readProperties(command.assignments, cim.schema(), path.className)};
    std::vector<Name> names;
    std::ranges::transform(change.properties, std::back_inserter(names), &NamedValue::name);
    return cim.modify(change, PropertyList(names));
}

Status callMethod(const Path& path, const Command& command, Broker& cim, const Printer& printer)
{
    auto response =
        cim.invoke(path, command.method,
                   readArguments(command.assignments, cim.schema(), path.className, command.method));
    // The return value is tested and not the status, so a result that came with a failure is still
    // printed.
    if (!response.value.returned.isNull())
        printer.print(response.value);
    return response;
}

/// The indications themselves are printed by the broker's callback.
Status watch(const Path& classPath, Broker& cim)
{
    // Blocked before a provider can start a thread, which would otherwise be the one to get the signal.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // A thread inherits the signal mask of its creator. Threads started from here on leave both
    // signals pending until sigwait takes one.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    auto subscription = cim.subscribe(classPath.className, AnyChange, classPath.nameSpace);
    if (!subscription.ok())
        return subscription;
    // A change shows only against the first poll, so that comes before the announcement.
    cim.settle(std::chrono::seconds(10));
    // Goes to the error stream, so that standard output holds nothing but indications.
    fmt::print(stderr, "watching {}; interrupt to stop\n", classPath.className);

    int signal = 0;
    sigwait(&endings, &signal);
    // Should a provider be slow to stop, a second signal ends the program.
    pthread_sigmask(SIG_UNBLOCK, &endings, nullptr);
    // Being interrupted is the normal end of a watch, so it counts as success.
    return {};
}

} // namespace

Status run(const Command& command, Broker& cim, const Printer& printer)
{
    // "classes" has no target, and there would be nothing to parse.
    const Path path = command.verb == Verb::Classes ? Path{} : targetPath(command, cim.schema());
    // There is no default case, so a compiler can warn when a new Verb is not handled. "classes"
    // leaves the switch and reaches the return at the end.
    switch (command.verb) {
    case Verb::Classes:
        printer.print(cim.providers());
        break;
    case Verb::EnumerateNames:
        return cim.forEachName(path, [&](const Value& name) { printer.print(name.path()); });
    case Verb::Enumerate:
        return cim.forEachInstance(path, command.properties,
                                   [&](const Value& object) { printer.print(object.instance()); });
    case Verb::Get:
        return get(path, command, cim, printer);
    case Verb::Delete:
        return cim.remove(path);
    case Verb::Modify:
        return modify(path, command, cim);
    case Verb::AssociatorNames:
        return printAll(cim.associatorNames(path, command.filter), printer);
    case Verb::Associators:
        return printAll(cim.associators(path, command.filter, command.properties), printer);
    case Verb::ReferenceNames:
        return printAll(cim.referenceNames(path, referenceFilter(command.filter)), printer);
    case Verb::References:
        return printAll(cim.references(path, referenceFilter(command.filter), command.properties), printer);
    case Verb::CallMethod:
        return callMethod(path, command, cim, printer);
    case Verb::Watch:
        return watch(path, cim);
    }
    return {};
}

} // namespace quarn::cli
