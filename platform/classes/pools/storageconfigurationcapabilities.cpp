// QUARN_StorageConfigurationCapabilities: tells clients that there is nothing the service will do for them.
#include "support/library.h"

using namespace quarn;

namespace {

// Publishes one instance for each storage system in which every capability list is present but
// empty. The values do not depend on the system's record.
void properties(InstanceBuilder& out, const QUARNSysInfo&)
{
    out.set("ElementName", "Storage configuration capabilities");
    // The element type is given explicitly, since an empty pair of braces offers nothing to deduce
    // it from.
    for (const char* list :
         {"SupportedAsynchronousActions", "SupportedSynchronousActions", "SupportedStorageElementTypes",
          "SupportedStorageElementFeatures", "SupportedStoragePoolFeatures", "SupportedCopyTypes",
          "ClientSettableElementUsage", "ClientSettablePoolUsage"})
        out.setArray<uint16_t>(list, {});
}

constexpr Library<QUARNSysInfo> library{
    .className = "QUARN_StorageConfigurationCapabilities",
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("StorageConfigurationCapabilities"); },
    .properties = properties,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
