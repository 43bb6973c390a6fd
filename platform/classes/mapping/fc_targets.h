// An FC target adapter is seen both as a port and as the SCSI endpoint on that port.
#pragma once

#include "support/library.h"
#include "wbemquarni/fc_target.h"

namespace quarn {

struct FCTargetQuery {
    const char* adapter = nullptr;
    const char* portName = nullptr;
};
Records<FCTargetInfo> readFCTargets(const Filer& filer, const FCTargetQuery& query);
/// All of the storage system's, whatever the hints.
Records<FCTargetInfo> selectFCTargets(const Query& query);

/// The port's world wide name as SMI-S writes it: 16 upper-case digits.
std::string wwnOf(const CMPIBroker* broker, const FCTargetInfo& target);
void describeFCTarget(InstanceBuilder& out, const FCTargetInfo& target);

} // namespace quarn
