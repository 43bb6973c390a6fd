// What the storage system and its node, which are both computer systems, have in common.
#pragma once

#include "cmpikit/system.h"
#include "support/library.h"

namespace quarn {

Records<QUARNStorageSystem> readComputerSystem(const Filer& filer, const CMPIBroker* broker, bool details);
/// `select` for both classes: one object, whatever the hints.
Records<QUARNStorageSystem> selectComputerSystem(const Query& query);

/// Name, addresses, purpose and state.
void describeComputerSystem(InstanceBuilder& out, const QUARNStorageSystem& system);

bool sameOperationalStatus(const QUARNStorageSystem& a, const QUARNStorageSystem& b);

} // namespace quarn
