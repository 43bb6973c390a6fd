#pragma once

#include "command_line.h"
#include "printer.h"

namespace quarn::cli {

/// Carries the command out and prints what comes back. Throws SyntaxError or Failure for bad arguments.
broker::Status run(const Command& command, broker::Broker& cim, const Printer& printer);

} // namespace quarn::cli
