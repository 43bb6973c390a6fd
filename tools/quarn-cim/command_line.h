#pragma once

#include "broker/broker.h"

#include <variant>

namespace quarn::cli {

constexpr int usageError = 64;

enum class Verb {
    Classes,
    EnumerateNames,
    Enumerate,
    Get,
    Delete,
    Modify,
    AssociatorNames,
    Associators,
    ReferenceNames,
    References,
    CallMethod,
    Watch,
};

struct Command {
    std::string config;
    std::string nameSpace;
    broker::PropertyList properties;
    bool json = false;
    bool verbose = false;

    Verb verb = Verb::Classes;
    std::string target; ///< A class or a path.
    std::string method;
    std::vector<std::string> assignments;
    broker::AssociationFilter filter;
};

/// The command, or the exit status once help or a usage error has been printed.
std::variant<Command, int> parseCommandLine(int argc, char** argv);

} // namespace quarn::cli
