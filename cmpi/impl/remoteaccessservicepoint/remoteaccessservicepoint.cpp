// QUARN_RemoteServiceAccessPoint: the web administration tool, on each address of a storage system.
#include "support/addresses.h"
#include "support/library.h"

using namespace quarn;

namespace {

constexpr const char* className = "QUARN_RemoteServiceAccessPoint";

constexpr EmptyCMPIProperty empties[] = {
    {CMPI_string, "OtherInfoFormatDescription"},
    {CMPI_string, "OtherEnabledState"},
    {CMPI_dateTime, "TimeOfLastStateChange"},
    {CMPI_uint16, "HealthState"},
    {CMPI_dateTime, "InstallDate"},
    {CMPI_uint16A, "OperationalStatus"},
    {CMPI_string, "Status"},
    {CMPI_stringA, "StatusDescription"},
    {},
};

Records<QUARNIPInfo> selectAddresses(const Query& query)
{
    return readAddresses(query.filer(), "Unable to create server info!");
}

Records<QUARNIPInfo> _exists(Lookup& lookup)
{
    const Filer& filer = lookup.useSystemName();
    const std::string name = lookup.key("Name");
    const size_t colon = name.find(':');
    if (colon == std::string::npos)
        throw Error("Unable to find ':' in name property");

    const std::string address = name.substr(0, colon);
    Records<QUARNIPInfo> infos = readAddresses(filer, "Could not get server info");
    infos.keepIf([&](const QUARNIPInfo& info) { return address == info.mIPAddress; });
    return infos;
}

void getSinglePath(PathBuilder& out, const QUARNIPInfo& info)
{
    out.scopedKeys("Name", std::string(info.mIPAddress) + ":ElementManager");
}

void getSingleInstance(InstanceBuilder& out, const QUARNIPInfo& info)
{
    out.set("ElementName", "Brellscope");
    out.set("AccessInfo", "http://" + std::string(info.mIPAddress) + "/mx_admin");
    out.set("InfoFormat", AccessInfoFormat::Url);
    out.setCaptionAndDescription(className);
    out.setNotSwitchable();
}

constexpr Library<QUARNIPInfo> library{
    .className = className,
    .select = selectAddresses,
    .find = _exists,
    .keys = getSinglePath,
    .properties = getSingleInstance,
    .empties = empties,
    .outOfMemory = "Unable to allocate space for element name",
    .failedLookup = FailedLookup::CountsAsAbsent,
};

} // namespace

QUARN_IMPLEMENTATION_LIBRARY(library)
