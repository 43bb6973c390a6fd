#pragma once

#include "support/systems.h"

namespace quarn::kit {

/// Does the work for every managed storage system. One that fails is logged and does not keep the others from
/// their turn; the first failure is thrown at the end.
template <class Work>
void onEverySystem(const Call& call, Path path, Work work)
{
    CMPIStatus firstFailure = statusOk;
    for (const Filer& filer : managedSystems(call, path)) {
        const CMPIStatus status = statusOf(call.broker, [&] { work(filer); });
        if (status.rc == CMPI_RC_OK)
            continue;
        logFailedSystem(call.broker, nullptr, filer, status);
        if (firstFailure.rc == CMPI_RC_OK)
            firstFailure = status;
    }
    check(firstFailure);
}

} // namespace quarn::kit
