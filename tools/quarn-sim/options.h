#pragma once

#include <string>
#include <vector>

namespace quarn::sim {

struct Options {
    std::string labFile;
    bool control = false;
    std::vector<std::string> command;
};

/// Exits after --help or a usage error.
Options parseOptions(int argc, char** argv);

} // namespace quarn::sim
