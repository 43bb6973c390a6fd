// What storage settings and storage capabilities have in common.
#pragma once

#include "support/builders.h"

namespace quarn {

/// Whether a partner could take over. False also when the storage system cannot be asked.
bool canFailOver(const Filer& filer);

struct RedundancyRange {
    uint16_t least; ///< Also the default.
    uint16_t most;
};

/// What a pool's capabilities say about redundancy.
void describePoolCapabilities(InstanceBuilder& out, RedundancyRange data, RedundancyRange package);

} // namespace quarn
