// QUARN_SCSIProtocolEndpoint: one for each storage system, which is not asked anything.
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_SCSIProtocolEndpoint";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_uint32, "TargetRelativePortNumber"},
    {CMPI_string, "OtherConnectionType"},
    {CMPI_string, "Name"},
    {CMPI_uint16, "Role"},
    {CMPI_uint16, "ProtocolIFType"},
    {CMPI_uint16A, "OperationalStatus"},
    {CMPI_uint16, "EnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_string, "NameFormat"},
    {CMPI_uint16, "ProtocolType"},
    {CMPI_string, "OtherTypeDescription"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_stringA, "StatusDescriptions"},
    {CMPI_string, "Status"},
    {CMPI_uint16, "HealthState"},
    {CMPI_string, "ElementName"},
    {},
};

struct Endpoint {
    std::string systemName;
};

Records<Endpoint> makeSCSIArray(const Query& query)
{
    return Endpoint{query.systemName()};
}

Records<Endpoint> _exists(Lookup& lookup)
{
    const std::string host = hostInSystemName(lookup.broker(), lookup.key("SystemName"));
    if (statusOf(lookup.broker(), [&] { lookup.useSystem(host); }).rc != CMPI_RC_OK)
        throw Error(CMPI_RC_ERR_NOT_FOUND, "Failed to get filer by name.");
    return Endpoint{lookup.systemName()};
}

void getSinglePath(PathBuilder& out, const Endpoint& endpoint)
{
    out.key("SystemCreationClassName", storageSystemClass);
    out.key("SystemName", endpoint.systemName);
    out.key("CreationClassName", className);
}

void getSingleInstance(InstanceBuilder& out, const Endpoint&)
{
    out.set("RequestedState", RequestedState::NotApplicable);
    out.set("EnabledDefault", EnabledState::Enabled);
    out.setCaptionAndDescription(className);
}

constexpr Library<Endpoint> library{
    .className = className,
    .select = makeSCSIArray,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
