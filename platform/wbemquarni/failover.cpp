#include "wbemquarni/failover.h"

#include "exchange.h"
#include "record.h"

using namespace quarn::storage;

QUARN_DEFINE_RECORD(CFStatus, freeCFStatus, freeCFStatuses)

CFStatus* getCFStatus(QUARNStatus* status, const Filer* filer)
{
    return reporting(status, [&]() -> CFStatus* {
        const KURIServer server = serverOf(filer);
        const auto ask = [&] { return std::string(exchange(server, "cf-status")->results().text("state")); };
        auto failover = newRecord<CFStatus>();
        failover->mStatus = remembered(server, "failover state", ask) == "connected";
        return failover.release();
    });
}
