#pragma once

#include <iosfwd>
#include <string>

namespace quarn::sim {

class Simulator;

/// Follows a test's orders until the input ends. Each is a line {"verb": ..., ...}, and is answered by a line
/// {"result": ...} or {"error": TEXT}. The other end is tests/harness/lab.cpp. `labText` is what the lab
/// file held at the start, which "reset" reads again.
void followOrders(Simulator& simulator, const std::string& labText, const std::string& labFile,
                  std::istream& in, std::ostream& out);

} // namespace quarn::sim
