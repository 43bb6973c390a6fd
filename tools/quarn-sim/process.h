// Signals, and the command that runs against the lab.
#pragma once

#include <string>
#include <vector>

namespace quarn::sim {

/// Keeps signals from ending the process before it has cleaned up. To be called before any thread starts.
void holdSignals();

void waitForInterruption();

/// Runs the command with QUARN_CONFIG set, passing signals on to it. Returns its status as a shell would.
int runCommand(std::vector<std::string> command, const std::string& settingsFile);

} // namespace quarn::sim
