#include "control.h"
#include "options.h"
#include "process.h"
#include "simulator.h"

#include <iostream>

namespace quarn::sim {
namespace {

/// As with env and timeout, a status that a command is unlikely to have.
constexpr int ownFailure = 125;

void announce(const Simulator& simulator)
{
    // As comments, so that a shell can read the whole output.
    for (const Access& system : simulator.systems())
        std::cout << "# " << system.name << " listens at " << system.url() << '\n';
    std::cout << "export QUARN_CONFIG=" << simulator.workspace().settingsFile() << std::endl;
}

int run(const Options& options)
{
    const std::string labText = readLabText(options.labFile);
    LabSystems lab = readLab(labText, options.labFile);
    holdSignals();
    Simulator simulator(std::move(lab));

    if (!options.command.empty())
        return runCommand(options.command, simulator.workspace().settingsFile());
    if (options.control) {
        followOrders(simulator, labText, options.labFile, std::cin, std::cout);
    } else {
        announce(simulator);
        waitForInterruption();
    }
    return 0;
}

} // namespace
} // namespace quarn::sim

int main(int argc, char** argv)
{
    try {
        return quarn::sim::run(quarn::sim::parseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::cerr << "quarn-sim: " << error.what() << '\n';
        return quarn::sim::ownFailure;
    }
}
