// QUARN_FCTargetPort: one for each FC target adapter.
#include "fc_targets.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FCTargetPort";

Records<FCTargetInfo> findPort(Lookup& lookup)
{
    return readFCTargets(lookup.useSystemName(), {.adapter = lookup.key("DeviceID").c_str()});
}

void keys(PathBuilder& out, const FCTargetInfo& target)
{
    out.scopedKeys("DeviceID", target.mAdapter);
}

void properties(InstanceBuilder& out, const FCTargetInfo& target)
{
    describeFCTarget(out, target);
    out.setCaptionAndDescription(className);
    out.set("PermanentAddress", wwnOf(out.broker(), target));
    out.set("LinkTechnology", LinkTechnology::FibreChannel);
    out.set("UsageRestriction", UsageRestriction::FrontEndOnly);
    out.set("PortType", target.mOnFabric ? FCPortType::N : FCPortType::NL);
    out.set("Speed", target.mSpeed);
    out.set("MaxSpeed", target.mMaxSpeed);
}

constexpr Library<FCTargetInfo> library{
    .className = className,
    .select = selectFCTargets,
    .find = findPort,
    .keys = keys,
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
