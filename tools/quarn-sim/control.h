#pragma once

#include <iosfwd>

namespace quarn::sim {

class Simulator;

/// Follows a test's orders until the input ends. Each is a line {"verb": ..., ...}, and is answered by a line
/// {"result": ...} or {"error": TEXT}. The other end is tests/harness/lab.cpp.
void followOrders(Simulator& simulator, std::istream& in, std::ostream& out);

} // namespace quarn::sim
