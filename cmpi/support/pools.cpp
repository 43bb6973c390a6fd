#include "support/pools.h"

#include "wbemquarni/failover.h"

namespace quarn {

bool canFailOver(const Filer& filer)
{
    const Owned<CFStatus> failover(getCFStatus(StorageStatus().get(), &filer));
    return failover && static_cast<uint8_t>(failover->mStatus) != 0;
}

void describePoolCapabilities(InstanceBuilder& out, RedundancyRange data, RedundancyRange package)
{
    out.set("ElementType", CapabilitiesElementType::StoragePool);
    for (const char* name : {"NoSinglePointOfFailure", "NoSinglePointOfFailureDefault"})
        out.setLazily(name, [&] { return package.least > 0 && canFailOver(out.filer()); });
    out.set("DataRedundancyMin", data.least);
    out.set("DataRedundancyMax", data.most);
    out.set("DataRedundancyDefault", data.least);
    out.set("PackageRedundancyMin", package.least);
    out.set("PackageRedundancyMax", package.most);
    out.set("PackageRedundancyDefault", package.least);
}

} // namespace quarn
