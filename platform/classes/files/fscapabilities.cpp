// QUARN_FSCapabilities: the one type of file system that a storage system has.
#include "support/methods.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_FSCapabilities";

void properties(InstanceBuilder& out, const QUARNSysInfo&)
{
    out.set("ElementName", "File System Capabilities");
    out.set("ActualFileSystemType", ActualFileSystemType::Native);
    out.setArray("SupportedProperties", {FileSystemProperty::FilenameCaseAttributes});
    out.setArray("SupportedPersistenceTypes", {FileSystemPersistence::Persistent});
    out.setCaptionAndDescription(className);
}

constexpr Library<QUARNSysInfo> library{
    .className = className,
    .select = onePerSystem,
    .keys = [](PathBuilder& out, const QUARNSysInfo&) { out.instanceId("FSCapabilities"); },
    .properties = properties,
};

constexpr Method methodTable[] = {
    {.name = "CreateGoal", .codeType = CMPI_uint16},
    {.name = "CreateGoalSettings", .codeType = CMPI_uint16},
    {.name = "GetRequiredStorageSize", .codeType = CMPI_uint64},
    {.name = "GetElementNameCapabilities"},
};
constexpr Methods methods{methodTable};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_METHOD_EXPORT(library, methods)
