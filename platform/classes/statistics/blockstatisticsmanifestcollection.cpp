// QUARN_BlockStatisticsManifestCollection: the one, default, collection of each storage system's manifests.
#include "support/library.h"

using namespace quarn;

namespace {

void properties(InstanceBuilder& out, const QUARNSysInfo&)
{
    out.set("ElementName", "Default block statistics manifests");
    out.set("IsDefault", true);
}

constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_BlockStatisticsManifestCollection",
    .select = onePerSystem,
    .keys = [](PathBuilder& out,
               const QUARNSysInfo&) { out.instanceId("BlockStatisticsManifestCollection"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
