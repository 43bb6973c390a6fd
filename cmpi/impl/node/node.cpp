// QUARN_Node: a storage system as a computer node.
#include "support/computer_system.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_Node";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "OtherDedicatedDescriptions"},
    {CMPI_uint16, "ResetCapability"},
    {CMPI_uint16, "PowerManagementCapabilities"},
    {CMPI_string, "PrimaryOwnerName"},
    {CMPI_string, "PrimaryOwnerContact"},
    {CMPI_stringA, "Roles"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {},
};

Records<QUARNStorageSystem> _exists(Lookup& lookup)
{
    const std::string id = lookup.useInstanceId("Name");
    auto found = readComputerSystem(lookup.filer(), lookup.broker(), lookup.wantsDetails());
    found.keepIf(
        [&](const QUARNStorageSystem& node) { return equalsIgnoringCase(id, node.mSysInfo->mSysId); });
    return found;
}

void getSysNodePath(PathBuilder& out, const QUARNStorageSystem& node)
{
    out.key("CreationClassName", className);
    out.key("Name",
            instanceIdOf(out.filer(), node.mSysInfo->mSysId, "Unable to encode InstanceID for sysID"));
}

void getSingleInstance(InstanceBuilder& out, const QUARNStorageSystem& node)
{
    describeComputerSystem(out, node);
    out.set("NameFormat", "other");
    out.setCaptionAndDescription(className);
}

bool sameNode(const QUARNStorageSystem& a, const QUARNStorageSystem& b)
{
    return equalsIgnoringCase(a.mSysInfo->mSysName, b.mSysInfo->mSysName);
}

constexpr Library<QUARNStorageSystem> library{
    .className = className,
    .select = selectComputerSystem,
    .find = _exists,
    .keys = getSysNodePath,
    .properties = getSingleInstance,
    .empties = empties,
    .sameObject = sameNode,
    .sameState = sameOperationalStatus,
    .outOfMemory = "QUARN_Node Insufficient Memory to allocate result list",
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
QUARN_INDICATION_EXPORTS(library)
