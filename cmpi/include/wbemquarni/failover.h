// Cluster failover: whether a partner stands by for a storage system.
#pragma once

#include "wbemquarni/filer.h"

struct CFStatus {
    int mStatus; ///< 1 when a partner could take over now, otherwise 0.
};
QUARN_RECORD(CFStatus, freeCFStatus, freeCFStatuses)

QUARN_API CFStatus* getCFStatus(QUARNStatus* status, const Filer* filer);
