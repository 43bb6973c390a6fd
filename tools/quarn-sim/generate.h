// Large labs, for tests of cost and for benchmarks.
#pragma once

#include "lab_file.h"

namespace quarn::sim {

/// The [generate] table of a lab. The numbers of objects are per system.
struct LabSize {
    static constexpr int mostSystems = 150;

    int systems = 1;
    int volumes = 1;
    int luns = 0;
    int mapped = 0;
    bool https = false;
};

void generateSystems(const LabSize& size, LabSystems& systems);

} // namespace quarn::sim
